// Code page 437 <-> Unicode. All 256 codes map to a character (0 is shown as
// a blank, 1..31 and 127 as the glyphs of the PC character set).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

char32_t Cp437ToUnicode(std::uint8_t code);
// The code of a Unicode character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);

// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t ch);

std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a code page 437 code become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace kx
