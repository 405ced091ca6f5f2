// The numbers of a result as text: the shortest decimal of a double that
// reads back to it (std::to_chars' text, whole numbers below 10^4 in
// integer form and -0 as 0), and angles rounded to so many significant
// digits first. A result writes some ninety numbers; these give
// std::to_chars' texts at a fraction of its cost for the magnitudes of a
// gear's values (10^-3 <= |v| < 10^4), where fixed notation is the
// shortest form, and leave the rest to std::to_chars.
#pragma once

namespace kx {

// Every writer below needs 32 bytes of room at p (it may write beyond the
// end it returns, within them).

// The shortest text of v that reads back to it; -0 and whole numbers below
// 10^4 in integer form (so 20, not 2e+01).
char* ShortestText(char* p, double v);

// v rounded to `digits` significant digits (correctly, from its exact
// value), in the shortest form of the rounded value.
char* RoundedText(char* p, double v, int digits);

// The decimal form of an integer.
char* IntegerText(char* p, long v);

// The two fixed forms of 10^-3 <= |v| < 10^4 (v finite) that the above use:
// the shortest digits that read back to v (the text of std::to_chars with
// chars_format::fixed), and v rounded to 15 significant digits with
// trailing zeros dropped (that of std::to_chars with chars_format::general
// and precision 15).
char* ShortestFixed(char* p, double v);
char* Fixed15(char* p, double v);

}  // namespace kx
