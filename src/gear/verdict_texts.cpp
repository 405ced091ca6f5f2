#include "gear/verdict_texts.h"

namespace kx {

namespace {
std::string Wheel(int i) { return std::to_string(i); }
}  // namespace

std::string FeasibilityText(const GearSet& g) {
  switch (static_cast<Feasibility>(g.ErrStage)) {
    case Feasibility::kNone: return "";
    case Feasibility::kEqualCounts: return ">>> Zähnezahl z-2 unzulässig!";
    case Feasibility::kBelowLimit: return ">>> praktische Grenzzähnezahl ist " + std::to_string(g.zLimit) + "!";
    case Feasibility::kRingTooSmall:
      return ">>> praktische Grenzzähnezahl für Rad2 ist " + std::to_string(g.kind * g.zLimit) + "!";
    case Feasibility::kNotPermitted: return ">>> Kombination alfa-n / beta / Σx bzw. a nicht zulässig!";
  }
  return "";  // a stage no check leaves
}

std::string NoSplitText(char way) {
  return way == '3' ? ">>> Keine Aufteilung für gleiches spezifisches Gleiten möglich!"
                    : ">>> Keine Aufteilung nach DIN 3992 möglich!";
}

std::string ShiftNotPermittedText() { return ">>> x-1 bzw. x-2 nicht zulässig!"; }

std::string SpanText(SpanFault fault, int wheel) {
  switch (fault) {
    case SpanFault::kNone: return "";
    case SpanFault::kInsideBase:
      return ">>> Zahnweite an Rad " + Wheel(wheel) + " nicht berechenbar, x-1 bzw. x-2 ändern!";
    case SpanFault::kBeyondDataSet:
      return ">>> Rad " + Wheel(wheel) + " zu groß für die Zahnweitenmessung, Grunddaten ändern!";
  }
  return "";
}

std::string NoBallProposalText(int wheel) {
  return ">>> Kein Meßkugeldurchmesser für Rad " + Wheel(wheel) + ", x-1 bzw. x-2 ändern!";
}

std::string BallOutOfPlaceText(const GearSet& g, int wheel) {
  return ">>> Meßkugel an Rad " + Wheel(wheel) + (g.d[wheel] > 0 ? " zu klein, größeren" : " zu groß, kleineren") +
         " Durchmesser wählen!";
}

std::string NoBallPositionText(int wheel) {
  return ">>> Keine Meßkugel an Rad " + Wheel(wheel) + " anlegbar, x-1 bzw. x-2 ändern!";
}

std::string NoTestDimensionsText(int wheel) {
  return ">>> Prüfmaße an Rad " + Wheel(wheel) + " nicht berechenbar: x-" + Wheel(wheel) +
         ", Meßkugel oder Toleranz ändern!";
}

std::string DiametersText(const GearSet& g, int wheel) {
  return std::string(g.d[wheel] > 0 ? ">>> Kopfkreis" : ">>> Fußkreis") + " an Rad " + Wheel(wheel) +
         " innerhalb des Grundkreises, x-1 bzw. x-2 ändern!";
}

std::string ContactRatioText() { return ">>> Kopfkreis innerhalb des Grundkreises, x-1 bzw. x-2 ändern!"; }

}  // namespace kx
