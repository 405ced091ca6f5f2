// A clock that stands still until told; Sleep only adds up.
#pragma once

#include "platform/clock.h"

namespace kx::testing {

class FakeClock : public Clock {
 public:
  DateTime now;
  long slept_ms = 0;
  DateTime Now() override { return now; }
  void Sleep(int milliseconds) override { slept_ms += milliseconds; }
};

}  // namespace kx::testing
