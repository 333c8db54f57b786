#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

// Thrown when game code calls through a reference whose object or component was destroyed. The engine catches
// it around every call it makes into game code and logs it, so a stale reference is a logged error, never
// undefined behaviour.
class DeadReferenceError : public std::logic_error {
public:
    explicit DeadReferenceError(const std::string& what) : std::logic_error(what) {}
};

// A reference to a scene object or component that the engine owns. It can always tell whether its target
// still exists; a destroyed target reads as absent at once, even before the engine frees it at the end of the
// frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& target) : target_(target), address_(target.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.target_), address_(other.target_.expired() ? nullptr : other.address_) {}

    // The address is read only while the weak pointer says the target still exists: asking that is a plain
    // load, where locking it would count up and down on the shared count at every call.
    bool alive() const { return !target_.expired() && !address_->isDestroyed(); }
    explicit operator bool() const { return alive(); }

    // The target, or nullptr when it is gone.
    T* get() const { return alive() ? address_ : nullptr; }

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    const std::weak_ptr<T>& weak() const { return target_; }
    std::shared_ptr<T> lock() const { return alive() ? target_.lock() : nullptr; }

    void reset() {
        target_.reset();
        address_ = nullptr;
    }

    // Two references are equal when they name the same target (alive or not).
    friend bool operator==(const Ref& a, const Ref& b) {
        return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
    }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(target_.lock()));
    }

private:
    T& checked() const {
        T* target = get();
        if (target == nullptr) {
            throw DeadReferenceError(std::string("call through a reference to a destroyed or absent ") +
                                     typeid(T).name());
        }
        return *target;
    }

    template <class U>
    friend class Ref;

    std::weak_ptr<T> target_;
    T* address_ = nullptr;
};

}  // namespace engine
