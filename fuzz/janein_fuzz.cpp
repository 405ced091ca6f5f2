// janein's line editor on arbitrary keyboard bytes: the line keeps at most
// kMaxChars characters and no control bytes, and the echo, played on a
// terminal, shows exactly the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "janein/janein_core.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

int Chars(const std::string& s) {
  int n = 0;
  for (unsigned char b : s) n += !IsContinuation(b);
  return n;
}

// The echo as a terminal shows it on the line: "\b \b" takes back one
// character (a lead byte with its continuation bytes).
void Play(std::string& shown, const std::string& echo) {
  for (size_t i = 0; i < echo.size(); ++i) {
    if (echo.compare(i, 3, "\b \b") == 0) {
      if (shown.empty()) std::abort();  // erasing into the prompt
      while (!shown.empty() && IsContinuation(static_cast<unsigned char>(shown.back()))) shown.pop_back();
      if (!shown.empty()) shown.pop_back();
      i += 2;
    } else if (echo[i] == '\n') {
      if (i + 1 != echo.size()) std::abort();
    } else {
      shown += echo[i];
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  janein::LineEditor ed;
  std::string shown;
  for (size_t i = 0; i < size; ++i) {
    std::string echo = ed.Feed(data[i]);
    Play(shown, echo);
    if (ed.state() != janein::LineEditor::State::kEditing && !echo.empty() && echo != "\n") std::abort();
  }
  Play(shown, ed.EndOfInput());
  const std::string& line = ed.line();
  if (Chars(line) > janein::kMaxChars) std::abort();
  for (unsigned char b : line)
    if (b < 0x20 || b == 0x7F) std::abort();
  if (shown != line) std::abort();
  (void)janein::ExitCodeFor(line);
  return 0;
}
