// Date, time and waiting, behind one interface so that tests do not sleep.
#pragma once

namespace kx {

struct DateTime {
  int day = 1, month = 1, year = 1985, hour = 0, minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() override;
  void Sleep(int milliseconds) override;
};

// A clock that stands still until told; Sleep only adds up.
class FakeClock : public Clock {
 public:
  DateTime now;
  long slept_ms = 0;
  DateTime Now() override { return now; }
  void Sleep(int milliseconds) override { slept_ms += milliseconds; }
};

}  // namespace kx
