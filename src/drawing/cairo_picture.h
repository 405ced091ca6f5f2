// The scene as SVG (coordinates in mm, width and height in mm, so that it
// opens at true scale) and as PDF (the largest standard scale at which it
// fits an A4 landscape page, A3 for a title block too wide, the scale
// printed), both through cairo. The files are written whole or not at all.
#pragma once

#include <string>

#include "drawing/scene.h"

namespace kx {

bool WriteSvg(const Scene& s, const std::string& path, std::string& error);
bool WritePdf(const Scene& s, const std::string& path, std::string& error);

}  // namespace kx
