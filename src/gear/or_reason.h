// A value, or the reason there is none, for a step whose "no" is a text
// for the user (a file that cannot be read, a list that names an unknown
// value, a cut that leaves no tooth); a step with a fixed set of faults
// returns a Verdict<Fault> (verdict.h), whose texts are made where the fault
// is reported.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kx {

// The reason alone, German. It converts to the OrReason of every value, so
// that a step says no as `return Refusal{"…"};` and passes on the no of a
// step it called as `return Refusal{inner.reason()};`.
struct Refusal {
  std::string reason;
};

template <typename T>
class [[nodiscard]] OrReason {
 public:
  // A value converts, so that a step returns it as it is.
  OrReason(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  OrReason(Refusal r) : v_(std::in_place_index<1>, std::move(r)) {}

  bool ok() const { return v_.index() == 0; }
  // The value; only when ok().
  T& operator*() & { return std::get<0>(v_); }
  const T& operator*() const& { return std::get<0>(v_); }
  // Moved out of a temporary or a std::move: a value, so that `for (x :
  // *Step())` holds it for the loop.
  T operator*() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  // The reason; only when !ok().
  const std::string& reason() const { return std::get<1>(v_).reason; }

 private:
  std::variant<T, Refusal> v_;
};

// A step that has no value beyond having passed.
using Checked = OrReason<std::monostate>;

inline Checked Passed() { return std::monostate{}; }

}  // namespace kx
