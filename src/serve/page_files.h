// The page and its script and style, built into the program from
// src/serve/page/ (page_files.cpp is written at build time).
#pragma once

#include <vector>

namespace kx {

struct PageFile {
  const char* path;  // "/", "/page.js", ...
  const char* type;  // its content type
  const char* text;
};

const std::vector<PageFile>& PageFiles();

}  // namespace kx
