// The one way the program ends abnormally: a failed file operation, a failed
// hand-over, the break key or a terminating signal. Thrown where it happens,
// caught only in main (and in tests); main restores the terminal, writes a
// short report and exits with code 1.
#pragma once

#include <stdexcept>
#include <string>

namespace kx {

enum class EndKind { FileIo, HandOver, Break, Signal, Terminal };

class AbnormalEnd : public std::runtime_error {
 public:
  // what: the object concerned, e.g. "Geo.Dat"; error: errno or 0.
  AbnormalEnd(EndKind kind, int error, const std::string& what);
  EndKind kind() const { return kind_; }
  int error() const { return error_; }
  // The report for the console, one line in German, e.g.
  // "Programmabbruch: Ein-/Ausgabefehler 2 bei Tol.Dat (Datei nicht gefunden)".
  std::string Report() const;

 private:
  EndKind kind_;
  int error_;
};

// The German meaning of an error number, for the reports; empty for the
// rare ones (the report then gives the number alone).
std::string ErrorText(int error);

}  // namespace kx
