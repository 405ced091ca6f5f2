// The forms of the load-capacity module, in the style of the basic-data
// form: up to eight rows, every second one from row 4, each with its label
// (dotted out to the symbol in column 55), the value shown from column 63
// and the unit in column 76; the geometry of the mesh in row 3. Every value
// is read in the boxed input field at column 64 by the number rules; an
// empty entry keeps the value (while a field is read, its value stands in
// row 23, as the field covers it), and a value outside its range is
// asked again at the same place without a message. After the last row the
// correction question in row 21 offers the whole form once more. The forms
// leave the gear data set alone: the module hands back only b.
#pragma once

#include <string>
#include <vector>

#include "gear/dataset.h"
#include "gear/entry_limits.h"
#include "platform/console.h"

namespace kx {

struct FormField {
  std::string label;      // UTF-8, at most 53 characters
  std::string symbol;     // UTF-8
  std::string unit;       // UTF-8, at most 5 characters
  int width = 8;          // of the input field
  int decimals = 3;       // shown
  EntryRange range;       // accepted ...
  bool zero_too = false;  // ... and 0 as well (a value "not given")
  bool integer = false;   // whole numbers, read by the integer rule
  double value = 0;
  std::string note = "";  // UTF-8, up to 2 characters after the value
};

inline constexpr int kFormFirstRow = 4;
inline constexpr int kFormShownValueRow = 23;
inline constexpr int kFormMaxFields = 8;
inline constexpr int kFormCorrectionRow = 21;

// Whether `v` lies in the field's range.
bool FieldAccepts(const FormField& f, double v);

// The mesh in one line (code page 437, at most 80 characters): numbers of
// teeth, modules and angles, profile shifts, face width, centre distance.
std::string GeometryLine(const GearSet& g);

// Draws the form: header row, the geometry line in row 2, `title` (UTF-8)
// in row 3, the fields with their values, a separator in row 20 and
// `hint` (UTF-8) in row 21.
void DrawForm(Console& con, const GearSet& g, const std::string& title, const std::vector<FormField>& fields,
              const std::string& hint);
// Shows one field's value (and note) in its row.
void ShowField(Console& con, const FormField& f, int index);
// Reads every field in turn from the one of index `first`.
void ReadFields(Console& con, std::vector<FormField>& fields, size_t first = 0);
// DrawForm, ReadFields (the first time from `first`: the cursor put back on
// a value refused), then the correction question until it is answered N.
void RunForm(Console& con, const GearSet& g, const std::string& title, std::vector<FormField>& fields,
             const std::string& hint, size_t first = 0);

}  // namespace kx
