// What the drawings and the printouts share of cairo: the bytes of a
// surface collected in memory (the caller replaces its file with them
// whole), and cairo's reasons in German (its own texts are English).
#pragma once

#include <cairo.h>

#include <string>

namespace kx {

// A cairo write function: appends the bytes to the std::string `closure`.
cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length);

// The reason of a failed cairo status, in German.
std::string CairoReason(cairo_status_t st);

}  // namespace kx
