/*
 * Each Builder step changes the request it holds and returns the builder, so calls chain. Keywords
 * accumulate; a repeated extra key or a second tag replaces the earlier value.
 */
#include "ads/AdRequest.h"

#include <utility>

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
}
