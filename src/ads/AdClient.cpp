/*
 * Answers an advert's load after a delay, with success or a reason for failure. startLoad starts
 * the routine, which waits and then passes the advert its attempt number and the outcome that
 * failureFor finds at that moment.
 */
#include "ads/AdClient.h"

#include <utility>

#include "ads/Advert.h"

void AdClient::initialize(std::string applicationId, Settings settings) {
    applicationId_ = std::move(applicationId);
    settings_ = settings;
    initialized_ = !applicationId_.empty();
}

engine::RoutineHandle AdClient::startLoad(const std::shared_ptr<Advert>& advert, int attempt) {
    return startRoutine(load(advert, attempt));
}

engine::Routine AdClient::load(std::weak_ptr<Advert> advert, int attempt) {
    // A network answers later, never inside the call that asked.
    co_await engine::wait::seconds(settings_.loadDelaySeconds);
    // Only a weak reference is held during the wait, so an advert released meanwhile gets no
    // answer.
    if (auto target = advert.lock()) {
        target->finishLoading(attempt, failureFor(*target));
    }
}

// The first check that applies gives the message; no value means success.
std::optional<std::string> AdClient::failureFor(const Advert& advert) const {
    if (!initialized_) {
        return std::string(kNotInitialised);
    }
    if (!settings_.online) {
        return std::string(kOffline);
    }
    if (advert.unitId().empty()) {
        return std::string(kNoUnit);
    }
    return std::nullopt;
}
