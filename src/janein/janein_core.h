// janein's logic without a terminal: the answer's exit code and the line
// editor that turns the typed bytes into the line and its echo.
#pragma once

#include <string>
#include <string_view>

namespace janein {

inline constexpr std::string_view kPrompt = "Bitte eingeben (J/N) -> ";
inline constexpr int kMaxChars = 126;
inline constexpr int kBreakExit = 1;  // the exit code of every abnormal end

// 1 when the line begins with J or j, 0 for every other line.
int ExitCodeFor(std::string_view line);

// Takes the bytes as they come from the keyboard (UTF-8) and returns, for
// each, the bytes to echo. Enter (CR or LF) ends the line, Backspace (^H or
// DEL) takes back the last character, Ctrl-U the whole line, Ctrl-C breaks
// off; at most kMaxChars characters are kept, further ones are dropped.
// Other control bytes and the escape sequences of cursor and function keys
// are ignored.
class LineEditor {
 public:
  enum class State { kEditing, kDone, kBreak };

  std::string Feed(unsigned char byte);
  // The input ended without Enter: the line counts as it stands.
  std::string EndOfInput();

  State state() const { return state_; }
  const std::string& line() const { return line_; }

 private:
  std::string EraseLast();

  enum class Escape { kNone, kStart, kSequence };
  State state_ = State::kEditing;
  Escape escape_ = Escape::kNone;
  std::string line_;
  int chars_ = 0;
  bool dropping_ = false;  // the continuation bytes of a character that did not fit
};

}  // namespace janein
