// What a dialog or a step needs of the world besides the data set.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace kx {

struct Io {
  Console& con;
  Clock& clock;
  Printer& printer;
  FileSystem& fs;
};

}  // namespace kx
