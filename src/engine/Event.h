#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A multicast list of listeners. Listeners are called in the order they were added; one added twice is called
// twice; remove takes out the most recent registration of the same object and operation; raising an event
// without listeners does nothing. A raise works on the list as it stood when the raise began, so listeners
// may add or remove listeners meanwhile. A listener whose component has been destroyed is skipped.
template <class... Args>
class Event {
public:
    template <class C>
    void add(C* object, void (C::*method)(Args...)) {
        add(Listener{identity(object, method), aliveCheck(object),
                     [object, method](Args... args) { (object->*method)(args...); }});
    }
    template <class C>
    void remove(C* object, void (C::*method)(Args...)) {
        remove(identity(object, method));
    }
    // A listener that is not a member function, named by its owner and an operation name.
    void add(const void* owner, std::string operation, std::function<void(Args...)> call) {
        add(Listener{
            Identity{owner, std::type_index(typeid(void)), {}, std::move(operation)}, {}, std::move(call)});
    }
    void remove(const void* owner, std::string_view operation) {
        remove(Identity{owner, std::type_index(typeid(void)), {}, std::string(operation)});
    }
    void clear() { listeners_ = std::make_shared<const std::vector<Listener>>(); }

    std::size_t listenerCount() const { return listeners_->size(); }
    bool empty() const { return listeners_->empty(); }

    void raise(Args... args) const {
        // Holding the list keeps it whole even if a listener replaces it.
        auto snapshot = listeners_;
        for (const Listener& listener : *snapshot) {
            if (listener.alive && !listener.alive()) {
                continue;
            }
            listener.call(args...);
        }
    }

private:
    struct Identity {
        const void* object;
        std::type_index methodType;
        std::array<unsigned char, 2 * sizeof(void*)> methodBytes;
        std::string name;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct Listener {
        Identity identity;
        std::function<bool()> alive;
        std::function<void(Args...)> call;
    };

    template <class C, class M>
    static Identity identity(C* object, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer too large");
        Identity id{static_cast<const void*>(object), std::type_index(typeid(M)), {}, {}};
        std::memcpy(id.methodBytes.data(), &method, sizeof(M));
        return id;
    }
    template <class C>
    static std::function<bool()> aliveCheck(C* object) {
        if constexpr (std::is_base_of_v<Component, C>) {
            std::weak_ptr<const Component> weak = static_cast<const Component*>(object)->weak_from_this();
            if (weak.expired()) {
                return {};  // not owned by the engine (a test's own object): no check possible
            }
            return [weak] {
                auto locked = weak.lock();
                return locked && !locked->isDestroyed();
            };
        } else {
            return {};
        }
    }
    void add(Listener listener) {
        auto copy = std::make_shared<std::vector<Listener>>(*listeners_);
        copy->push_back(std::move(listener));
        listeners_ = std::move(copy);
    }
    void remove(const Identity& id) {
        for (auto it = listeners_->rbegin(); it != listeners_->rend(); ++it) {
            if (it->identity == id) {
                auto copy = std::make_shared<std::vector<Listener>>(*listeners_);
                copy->erase(copy->begin() + (std::distance(it, listeners_->rend()) - 1));
                listeners_ = std::move(copy);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Listener>> listeners_ = std::make_shared<const std::vector<Listener>>();
};

}  // namespace engine
