// The proposal of the measuring ball diameter (the dialog is in
// measuring_ball_dialog.h).
#pragma once

#include "gear/dataset.h"

namespace kx {

// Unrounded proposal of wheel i into dM[i], with znM, alfa_Pn, alfa_Kn.
// False when the data admit no ball (the contact circle lies inside the
// base circle, or the diameter comes out negative); nothing is written then.
[[nodiscard]] bool ProposeBallDiameter(GearSet& g, int i);

// The proposal rounded to a multiple of 0.5 mm (a tie goes down). dM >= 0.
double RoundBallProposal(double dM);

}  // namespace kx
