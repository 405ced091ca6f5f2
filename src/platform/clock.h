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

}  // namespace kx
