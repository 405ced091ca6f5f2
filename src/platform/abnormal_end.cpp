#include "platform/abnormal_end.h"

#include <cstring>

namespace kx {

AbnormalEnd::AbnormalEnd(EndKind kind, int error, const std::string& what)
    : std::runtime_error(what), kind_(kind), error_(error) {}

std::string AbnormalEnd::Report() const {
  std::string r = "Programmabbruch: ";
  switch (kind_) {
    case EndKind::FileIo: r += "Ein-/Ausgabefehler"; break;
    case EndKind::HandOver: r += "Fehler bei der Übergabe"; break;
    case EndKind::Break: r += "Abbruch durch Benutzer"; break;
    case EndKind::Signal: r += "Signal"; break;
    case EndKind::Terminal: r += "Terminal"; break;
  }
  if (error_ != 0) r += " " + std::to_string(error_);
  std::string obj = what();
  if (!obj.empty()) r += (kind_ == EndKind::FileIo || kind_ == EndKind::HandOver ? " bei " : ": ") + obj;
  if (error_ != 0 && kind_ != EndKind::Signal) {
    r += " (";
    r += std::strerror(error_);
    r += ")";
  }
  return r;
}

}  // namespace kx
