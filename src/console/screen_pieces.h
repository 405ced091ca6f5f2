// The pieces every screen is built from: colours, header row, wait message,
// separator, menu prompt, clearing rows, the correction question and the
// two paging prompts. Prompts read keys without echo, accept only their own
// keys (letters in either case) and ignore every other key silently.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace kx {

// Writes a text given in UTF-8 (the program's literals) as code page 437.
void WriteText(Console& con, std::string_view utf8);
// Reads keys until one, upper-cased, is among `keys` (UTF-8 of ASCII); returns it.
char ReadChoice(Console& con, std::string_view keys);

void InverseVideo(Console& con);  // black on light grey
void NormalVideo(Console& con);   // green on black

// Clears the screen and writes the inverse header row; cursor at (1, 2).
void ScreenHeader(Console& con);
// Header row, `utf8` in row 5 and a separator under it; cursor at (1, 7).
void ScreenTitle(Console& con, std::string_view utf8);
// Header row and "Einen Moment bitte..." at (25, 10).
void WaitMessage(Console& con);
// 80 x "─" from the cursor; the cursor wraps to the next row.
void SeparatorLine(Console& con);
// The four-row prompt from the cursor row, ending ">>>Bitte wählen Sie! ".
void MenuPrompt(Console& con);
// Clears rows 25 up to `first`; the cursor ends at (1, first).
void ClearLines(Console& con, int first);
// The yes/no correction question in `row`; returns 'J' or 'N'. The row is
// blank again afterwards.
char AskCorrection(Console& con, int row);
// " W=Weiter " in row 25, waits for W; returns it.
char WaitForward(Console& con);
// " Z=Zurück/W=Weiter " in row 25, waits for Z or W; returns which.
char WaitBackForward(Console& con);

}  // namespace kx
