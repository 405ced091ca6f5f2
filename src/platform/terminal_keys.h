// What the terminal backend makes of a key read by ncurses (get_wch): the
// console's key codes. A character becomes its code page 437 code; Enter
// (CR or LF) is 13, Backspace (^H or DEL) is 8; cursor and function keys
// become codes from kKeyNoChar on. Characters without a code page 437 code
// give kNoKey and are dropped.
#pragma once

namespace kx {

inline constexpr int kNoKey = -1;
inline constexpr int kCtrlC = 3;  // the break key, as raw mode delivers it

// A character key (get_wch returned OK with this wide character).
int KeyFromChar(char32_t ch);
// A key without a character (get_wch returned KEY_CODE_YES with this
// KEY_* code). KEY_RESIZE and mouse events are not keys: kNoKey.
int KeyFromFunctionKey(int curses_key);

}  // namespace kx
