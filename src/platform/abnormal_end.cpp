#include "platform/abnormal_end.h"

#include <cerrno>

namespace kx {

AbnormalEnd::AbnormalEnd(EndKind kind, int error, const std::string& what)
    : std::runtime_error(what), kind_(kind), error_(error) {}

std::string ErrorText(int error) {
  // The C library speaks the language of the locale, which is often not
  // German; the program's messages are.
  switch (error) {
    case EPERM: return "nicht erlaubt";
    case ENOENT: return "Datei nicht gefunden";
    case EIO: return "Fehler beim Lesen oder Schreiben";
    case E2BIG: return "Umgebung zu groß";
    case ENOEXEC: return "kein ausführbares Programm";
    case EAGAIN: return "Ressource zur Zeit nicht verfügbar";
    case ENOMEM: return "nicht genug Speicher";
    case EACCES: return "Zugriff verweigert";
    case EBUSY: return "belegt";
    case EEXIST: return "Datei existiert bereits";
    case ENOTDIR: return "kein Verzeichnis";
    case EISDIR: return "ist ein Verzeichnis";
    case EINVAL: return "ungültiges Argument";
    case ENFILE:
    case EMFILE: return "zu viele offene Dateien";
    case ENOTTY: return "kein Terminal";
    case ETXTBSY: return "Programmdatei in Benutzung";
    case EFBIG: return "Datei zu groß";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EROFS: return "Datenträger nur lesbar";
    case EPIPE: return "Gegenstelle beendet";
    case ENAMETOOLONG: return "Name zu lang";
    case ELOOP: return "zu viele symbolische Verweise";
    case EDQUOT: return "Speicherkontingent erschöpft";
  }
  return "";
}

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
    const std::string text = ErrorText(error_);
    if (!text.empty()) r += " (" + text + ")";
  }
  return r;
}

}  // namespace kx
