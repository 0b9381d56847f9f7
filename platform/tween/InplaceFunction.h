#pragma once
// A callable kept inside the object itself: it never allocates. It takes only callables that are
// trivially copyable and trivially destructible (lambdas capturing pointers, ids and numbers, plain
// function pointers), so it copies as plain bytes; a capture that owns memory (a string, a vector,
// a std::function) is refused when compiling, since copying it would allocate.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature, size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }

    // Builds the callable where it is kept: its owner need not copy a whole function object.
    template <class F, class D = std::decay_t<F>>
    void Emplace(F&& f) {
        if constexpr (std::is_same_v<D, InplaceFunction>) {
            *this = f;
            return;
        } else {
            EmplaceCallable<F, D>(std::forward<F>(f));
        }
    }

private:
    template <class F, class D>
    void EmplaceCallable(F&& f) {
        static_assert(std::is_invocable_r_v<R, D&, Args...>, "the callable does not fit the signature");
        static_assert(std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D>,
                      "capture only pointers, ids and numbers: the callable is copied as bytes");
        static_assert(sizeof(D) <= Capacity, "capture less: the callable does not fit in place");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        invoke = nullptr;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;
        }
        ::new (static_cast<void*>(storage)) D(std::forward<F>(f));
        invoke = [](void* at, Args... args) -> R {
            return (*std::launder(static_cast<D*>(at)))(std::forward<Args>(args)...);
        };
    }

public:

    R operator()(Args... args) const { return invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...); }
    explicit operator bool() const { return invoke != nullptr; }
    void Reset() { invoke = nullptr; }

private:
    using Invoker = R (*)(void*, Args...);
    // The storage comes first: an owner that puts the function first calls it with its own address.
    alignas(std::max_align_t) unsigned char storage[Capacity];
    Invoker invoke = nullptr;
};
