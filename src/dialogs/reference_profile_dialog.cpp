#include "dialogs/reference_profile_dialog.h"

#include <string>

#include "console/screen_pieces.h"
#include "dialogs/wheel_prompt.h"
#include "gear/reference_profile.h"

namespace kx {

void SelectReferenceProfiles(Console& con, GearSet& g) {
  do {
    ScreenTitle(con, kReferenceProfileTitle);
    std::string keys;
    for (const ReferenceProfile& p : kReferenceProfiles) {
      if (!keys.empty()) {
        WriteText(con, "│");
        con.LineEnd();
      }
      con.Write(p.menu);
      con.LineEnd();
      keys += p.key;
    }
    MenuPrompt(con);
    // Overwrites the prompt from column 8: "└───>>>" stays.
    con.GotoXY(8, 17);
    WriteText(con, "Geben Sie für jedes Rad das Bezugsprofil an!");
    for (int i = 1; i <= 2; ++i) {
      con.GotoXY(29 * i - 28, 20);
      WriteText(con, WheelPrompt(i));
      ApplyReferenceProfile(g, i, ReadChoice(con, keys));
      con.Write(g.ProfName[i]);
      con.LineEnd();
    }
    SeparatorLine(con);
    StoreCorrection(g, AskCorrection(con, 22));
  } while (g.Redo == 1);
}

}  // namespace kx
