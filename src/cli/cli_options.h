// The checks of kalderox-cli's option values, each with its German
// message, attached where the option is declared. A value that fails one
// is a usage error (exit status 2); the message names the option.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

#include "gear/or_reason.h"

namespace kx {

// "0.0001", "1": fixed point, as every message writes its numbers.
std::string PlainNumber(double v);

// A whole number lo..hi: "-j/--jobs: eine Zahl von 1 bis 1024 erwartet".
CLI::Validator WholeNumberIn(const std::string& option, long lo, long hi);
// A decimal number lo..hi in `unit`, both bounds written as the message
// writes numbers (a point, no exponent).
CLI::Validator NumberIn(const std::string& option, double lo, double hi, const std::string& unit);
// One of the words; each becomes the text of its value (for an enum, its
// number), so that the option converts it.
CLI::Validator OneOf(const std::string& option, std::vector<std::pair<std::string, std::string>> words);
// A list of --fields: not empty, every name known (`known` says);
// `example` is a list that the message of an empty one shows.
CLI::Validator FieldList(const std::string& option, const std::string& example,
                         Checked (*known)(const std::string& list));
// A file name with one of the endings (".svg", ...), any case.
CLI::Validator EndingIn(const std::string& option, std::vector<std::string> endings);

}  // namespace kx
