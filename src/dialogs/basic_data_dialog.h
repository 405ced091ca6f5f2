// Entry of the basic gear data: the pair kind, the form with the eight
// basic values, and the feasibility loop with BasicGeometry and
// RejectAndCorrect.
//
// The form's values lie from column 63 of their rows; the fields are drawn
// from column 64. Every reader sets its variable to 0, asks until the value
// is within its limits (no message; an empty entry keeps the value before),
// and shows the accepted value. Angles are typed and shown in degrees and
// stored in radians.
#pragma once

#include "gear/basic_geometry.h"
#include "gear/dataset.h"
#include "platform/console.h"

namespace kx {

// Rows of the form.
inline constexpr int kRowZ1 = 4, kRowZ2 = 6, kRowB = 8, kRowMn = 10, kRowAlfaN = 12, kRowBeta = 14, kRowA = 16,
                     kRowSumX = 18;
inline constexpr int kFormValueCol = 63;

// The form's labels in the order of its rows: the name, the symbol from
// column 55, the unit from column 77 (the page of the server shows them too).
inline constexpr const char* kBasicFormLabels[] = {
    "Zähnezahl Rad 1_______________________________________z-1                   -",
    "Zähnezahl Rad 2_______________________________________z-2                   -",
    "Zahnbreite (bei ungleicher Breite kleinerer Wert)_____b                     mm",
    "Modul im Normalschnitt________________________________m-n                   mm",
    "Normaleingriffswinkel am Teilkreis____________________alfa-n                Grad",
    "Schrägungswinkel am Teilkreis_________________________beta                  Grad",
    "Achsabstand___________________________________________a                     mm",
    "Profilverschiebungssumme______________________________Σx                    -",
};

// The two kinds of pair as the first question names them (the page of the
// server offers them by these names).
inline constexpr const char* kExternalPairText = "Außenradpaar";
inline constexpr const char* kInternalPairText = "Innenradpaar";

// Header, the eight labels, separator and hint.
void InputForm(Console& con);

void ReadZ1(Console& con, GearSet& g);
void ReadZ2(Console& con, GearSet& g);
void ReadB(Console& con, GearSet& g);
void ReadMn(Console& con, GearSet& g);
void ReadAlfaN(Console& con, GearSet& g);
void ReadBeta(Console& con, GearSet& g);
void ReadA(Console& con, GearSet& g);
void ReadSumX(Console& con, GearSet& g);

// The eight values in the order of the form; the profile shift sum only
// when no centre distance was given (the check derives it otherwise).
void ReadBasicValues(Console& con, GearSet& g);

// The profile shift sum in its row (11 columns, 5 decimals).
void ShowSumX(Console& con, const GearSet& g);

// The unit of a form row (columns 77..80) as its label has it, for a row
// whose value grew past column 76 and covered it.
void ShowFormUnit(Console& con, int row);

// The ordered numbers of teeth and the value BasicGeometry derived, in
// their rows.
void ShowBasicGeometry(Console& con, const GearSet& g, const BasicGeometryShown& shown);

// Pair kind, form, the eight values, then BasicGeometry and corrections
// until the pair is feasible and the user declines a further correction.
void EnterBasicData(Console& con, GearSet& g);

}  // namespace kx
