// One case of `kalderox-cli calc`, read strictly from a JSON object: what a
// user types in a new calculation, under the data set's names.
//
//   {"kind": "A", "z": [20, 40], "b": 20, "mn": 2, "alfa_n": 20, "beta": 0,
//    "sum_x": 0.5, "way": 3, "ProfName": ["I", "II"], "dM": [null, 3.6],
//    "tolerance": ["25 cd", "26 h"], "Comment": ""}
//
// Optional for the backlash: "Aa": "js7" (a DIN 3964 centre distance
// field) or "Aae" and "Aai" in micrometres.
//
// kind "A" or "I" (or 1, -1); exactly one of a and sum_x; x only under ways
// 1 and 2 (the x of wheel `way`); dM and Comment may be left out (a null
// diameter is the proposal). A number is a JSON number or a string that is
// wholly one; an unknown or repeated key, a missing value, a value of the
// wrong kind or outside the limits of its reader is refused, naming the key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/case_verdict.h"
#include "cli/mesh_results.h"
#include "gear/dataset.h"
#include "gear/pair_calculation.h"

namespace kx {

// Reads cases; one reader per thread (it keeps its parser's buffers).
class CaseReader {
 public:
  // A plain case (ASCII, no escapes, nothing refused while reading) is read
  // without the JSON library, to the same values and verdicts; with
  // `plain_first` false every case goes through the library (the reference
  // the plain reading is held against).
  explicit CaseReader(bool plain_first = true);
  ~CaseReader();
  // `text` is one JSON value beginning on input line `line`; `capacity`
  // bytes from text.data() are readable, at least text.size() + CasePadding().
  // `entered` (the basic data as the entry leaves them, the comment
  // included) and `choices` must come value-initialised; `centre`, when
  // given, receives the centre distance allowances.
  CaseVerdict Read(std::string_view text, size_t capacity, int line, GearSet& entered, PairChoices& choices,
                   CentreDistanceInput* centre = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The readable bytes a case text needs after its end.
size_t CasePadding();

// A number as the case takes it: the JSON number grammar, wholly, and a
// decimal exponent within the real type's range (-38..38); false otherwise.
bool ParseCaseNumber(std::string_view text, double& value);

// The German text of a JSON library error (its error code's value), as
// the verdicts of calc and load give it.
std::string JsonErrorText(int json_error);

// The verdict of `text` (as Read takes it) read as a JSON object alone, as
// the reader words and places a fault; none where it is JSON throughout or
// no object (which the caller words itself).
std::optional<CaseVerdict> JsonFaultOf(std::string_view text, size_t capacity, int line);

// A token of the input as a message repeats it: cut to a few dozen bytes,
// a control byte or one that is no UTF-8 as "?" (calc's and load's rule).
std::string EchoOfInput(std::string_view token);

}  // namespace kx
