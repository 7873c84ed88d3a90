#pragma once
// A reference to something callable: one pointer to it and one to a function
// that calls it. Unlike std::function it neither allocates nor copies, and a
// call costs one indirect jump, which matters for callbacks made once a line.
// It must not outlive what it refers to, so it is for parameters only.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class TFunctionRef;

template <class R, class... Args>
class TFunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TFunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
  TFunctionRef(F&& f) noexcept  // NOLINT: implicit, like the std::function it stands in for
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* object, Args... args) -> R {
          return std::invoke(*static_cast<std::remove_reference_t<F>*>(object), std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};
