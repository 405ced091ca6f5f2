// The verdict of a calculation step that can have no value for accepted
// input. Every such step returns one, with a fault enum of its own whose
// first value, kNone, means the step has its value. A switch over `fault`
// without a default lets the compiler name a case the caller forgot.
#pragma once

namespace kx {

template <typename Fault>
struct [[nodiscard]] Verdict {
  Fault fault = Fault::kNone;
  int wheel = 0;  // the wheel a fault belongs to; 0 for a fault of the pair

  bool ok() const { return fault == Fault::kNone; }
  bool operator==(const Verdict&) const = default;
};

// A fault of one wheel.
template <typename Fault>
Verdict<Fault> WheelFault(Fault fault, int wheel) {
  return {fault, wheel};
}

}  // namespace kx
