#include "support/memory_console.h"

#include "platform/abnormal_end.h"
#include "platform/cp437.h"

namespace kx::testing {

void MemoryConsole::Type(std::string_view utf8) {
  for (char c : Utf8ToCp437(utf8)) Key(static_cast<unsigned char>(c));
}

void MemoryConsole::Key(int code) {
  keys_.push_back({code, next_hold_});
  next_hold_ = 0;
}

void MemoryConsole::HoldNextKeyFor(long polls) { next_hold_ = polls; }

int MemoryConsole::ReadKey() {
  if (keys_.empty()) throw ScriptEnded();
  int code = keys_.front().code;
  keys_.pop_front();
  if (code == kBreakKey) throw AbnormalEnd(EndKind::Break, 0, "");
  return code;
}

void MemoryConsole::TakeBreakKey() {
  if (KeyPressed() && keys_.front().code == kBreakKey) {
    keys_.pop_front();
    throw AbnormalEnd(EndKind::Break, 0, "");
  }
}

bool MemoryConsole::KeyPressed() {
  ++polls_;
  if (keys_.empty()) return false;
  if (keys_.front().hold > 0) {
    --keys_.front().hold;
    return false;
  }
  return true;
}

}  // namespace kx::testing
