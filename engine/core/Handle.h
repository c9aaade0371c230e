#pragma once
#include <memory>
#include <stdexcept>

namespace eng {

/// Thrown when code reaches through a handle whose object is gone. The callback guard catches it,
/// so a late callback on a removed object simply ends.
struct DeadHandle : std::runtime_error {
  DeadHandle() : std::runtime_error("object is gone") {}
};

/// A non-owning reference to a display object (or anything held by shared_ptr) that turns null
/// when the object is gone. Scenes keep these, never owning pointers, in their lambdas.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT: implicit by design
  template <class U>
  Handle(const std::shared_ptr<U>& p) : p_(std::weak_ptr<T>(std::shared_ptr<T>(p))) {}  // NOLINT
  template <class U>
  Handle(const Handle<U>& o) : p_(o.weak()) {}  // NOLINT

  /// The object, or null when it is gone (removed from the display tree counts as gone).
  std::shared_ptr<T> lock() const {
    auto s = p_.lock();
    if (s && isGone(*s)) return nullptr;
    return s;
  }
  explicit operator bool() const { return lock() != nullptr; }

  /// Access that throws DeadHandle when the object is gone.
  struct Arrow {
    std::shared_ptr<T> p;
    T* operator->() const { return p.get(); }
  };
  Arrow operator->() const {
    auto s = lock();
    if (!s) throw DeadHandle();
    return Arrow{std::move(s)};
  }
  T& operator*() const {
    auto s = lock();
    if (!s) throw DeadHandle();
    return *s;  // the tree keeps it alive for the rest of the callback
  }
  const std::weak_ptr<T>& weak() const { return p_; }
  bool operator==(const Handle& o) const { return !p_.owner_before(o.p_) && !o.p_.owner_before(p_); }

 private:
  template <class U>
  static bool isGone(const U& u) {
    if constexpr (requires { u.isRemoved(); })
      return u.isRemoved();
    else
      return false;
  }
  std::weak_ptr<T> p_;
};

}  // namespace eng
