#pragma once
// A call bound to the engine object it belongs to: the owner's id, a thunk and the function it
// calls, kept as plain bytes. It holds no pointer to its owner, so it can be kept past the owner's
// end: once the owner is destroyed (its slot reused by another object or not) Invoke calls
// nothing. A free function has no owner and is always called.
//
//     BoundCall<int> hit = BoundCall<int>::Of(this, &Node::Hit);   // Hit(int) while this lives
//     hit.Invoke(3);
//
// The delayed calls of the scheduler, the actions of UI and ad events and the bound tween
// callbacks are all of this kind. It is trivially copyable, so its holders copy it as bytes.

#include "platform/base/Object.h"

#include <cstring>
#include <type_traits>

// A member function pointer (or a function pointer) as bytes: two of the same function compare equal.
struct MethodBits {
    alignas(8) unsigned char bytes[16]{};
    bool operator==(const MethodBits&) const = default;

    template <class F>
    static MethodBits Of(F function) {
        static_assert(sizeof(F) <= sizeof(bytes) && std::is_trivially_copyable_v<F>);
        MethodBits bits;
        std::memcpy(bits.bytes, &function, sizeof function);
        return bits;
    }
    template <class F>
    F As() const {
        F function;
        std::memcpy(&function, bytes, sizeof function);
        return function;
    }
};

template <class... Args>
class BoundCall {
public:
    // Given the owner (resolved: none for a free function) and the function's bytes.
    using Thunk = void (*)(Object* owner, const MethodBits& function, Args... args);

    BoundCall() = default;

    // A method of an engine object, called on it while it lives; none for a null owner or method.
    template <class T, class U>
    static BoundCall Of(T* owner, void (U::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<U, T>,
                      "a bound call is a method of an engine object");
        if (!owner || !method) return {};
        return {static_cast<const Object*>(owner)->Id(), &CallMethod<T, U>, MethodBits::Of(method)};
    }
    // The same by the owner's id, unchecked: the scheduler's path, whose owner and method are never none.
    template <class T, class U>
    [[gnu::always_inline]] static BoundCall OfId(ObjectId owner, void (U::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<U, T>,
                      "a bound call is a method of an engine object");
        return {owner, &CallMethod<T, U>, MethodBits::Of(method)};
    }
    // A free function, given the arguments; none for a null function.
    static BoundCall Of(void (*function)(Args...)) {
        if (!function) return {};
        return {ObjectId{}, &CallFunction, MethodBits::Of(function)};
    }

    // False, calling nothing, once the owner is gone (or for none).
    bool Invoke(Args... args) const {
        if (!owner) {
            if (!thunk) return false;
            thunk(nullptr, function, args...);
            return true;
        }
        Object* object = Object::Resolve(owner);
        if (!object) return false;
        thunk(object, function, args...);
        return true;
    }
    // Invoke for a call known to have an owner, one test less: the scheduler's.
    [[gnu::always_inline]] void InvokeOwned(Args... args) const {
        if (Object* object = Object::Resolve(owner)) thunk(object, function, args...);
    }

    explicit operator bool() const { return thunk != nullptr; }
    ObjectId Owner() const { return owner; }
    void SetOwner(ObjectId id) { owner = id; }   // a copy's own object, when a template's is copied
    bool Calls(const MethodBits& bits) const { return function == bits; }

private:
    BoundCall(ObjectId o, Thunk t, const MethodBits& f) : owner(o), thunk(t), function(f) {}

    template <class T, class U>
    static void CallMethod(Object* object, const MethodBits& bits, Args... args) {
        (static_cast<T*>(object)->*bits.As<void (U::*)(Args...)>())(args...);
    }
    static void CallFunction(Object*, const MethodBits& bits, Args... args) {
        bits.As<void (*)(Args...)>()(args...);
    }

    ObjectId owner;
    Thunk thunk = nullptr;
    MethodBits function;
};

static_assert(std::is_trivially_copyable_v<BoundCall<>> && std::is_trivially_destructible_v<BoundCall<>>);
static_assert(sizeof(BoundCall<>) == 32);
