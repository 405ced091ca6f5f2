// The wheel as the entry screens name it where they ask for each wheel in
// turn (">>> Rad 1 > "); the page of the server labels its per-wheel
// fields with the same word.
#pragma once

#include <string>

namespace kx {

inline constexpr const char* kWheelText = "Rad";

inline std::string WheelPrompt(int wheel) {
  return ">>> " + std::string(kWheelText) + " " + std::to_string(wheel) + " > ";
}

}  // namespace kx
