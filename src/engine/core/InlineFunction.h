#pragma once
// A callable kept inside the object, never on the heap: what std::function does for a
// small lambda, for any lambda up to Capacity bytes (a larger one does not compile).
// Tweens and routines start many times a ride; their callables cost no allocation.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class Callable = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Callable, InlineFunction> &&
                                       std::is_invocable_r_v<R, Callable&, Args...>>>
    InlineFunction(F&& f) {
        static_assert(sizeof(Callable) <= Capacity, "the callable does not fit: raise Capacity");
        static_assert(alignof(Callable) <= alignof(void*), "the callable needs a wider alignment");
        static_assert(std::is_nothrow_move_constructible_v<Callable>);
        if constexpr (std::is_pointer_v<Callable> || std::is_member_pointer_v<Callable> ||
                      IsStdFunction<Callable>::value) {
            if (!f) {
                return;  // an empty function pointer or std::function stays empty
            }
        }
        ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(f));
        ops_ = &kOpsOf<Callable>;
    }

    InlineFunction(const InlineFunction& other) : ops_(other.ops_) {
        if (ops_ != nullptr) {
            ops_->copy(storage_, other.storage_);
        }
    }
    InlineFunction(InlineFunction&& other) noexcept : ops_(other.ops_) {
        if (ops_ != nullptr) {
            ops_->move(storage_, other.storage_);
            other.Reset();
        }
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            if (other.ops_ != nullptr) {
                other.ops_->copy(storage_, other.storage_);
                ops_ = other.ops_;
            }
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_ != nullptr) {
                other.ops_->move(storage_, other.storage_);
                ops_ = other.ops_;
                other.Reset();
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    /// Calls the callable; an empty one throws std::bad_function_call, as std::function does.
    R operator()(Args... args) const {
        if (ops_ == nullptr) {
            throw std::bad_function_call();
        }
        return ops_->call(storage_, std::forward<Args>(args)...);
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class Callable>
    static constexpr Ops kOpsOf{
        [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<Callable*>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) {
            ::new (to) Callable(*static_cast<const Callable*>(from));
        },
        [](void* to, void* from) noexcept {
            ::new (to) Callable(std::move(*static_cast<Callable*>(from)));
        },
        [](void* self) noexcept { static_cast<Callable*>(self)->~Callable(); },
    };

    void Reset() noexcept {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    // mutable: a callable with state (a mutable lambda) changes it when called, as through
    // std::function
    alignas(void*) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
