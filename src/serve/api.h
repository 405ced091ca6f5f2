// The routes of the page's server, one request one answer, each by the
// code of the command it stands for (calc, load, show, draw, print): the
// request's body is that command's input, the answer its output. No
// answer touches a file of the machine (memory_files.h).
#pragma once

#include <string>

namespace kx {

struct Answer {
  int status = 200;
  std::string type = "application/json";
  std::string body;
  std::string download;  // a file name: the page saves the answer under it
};

// The output of `calc` for the case(s) of `body`; a refused case is
// answered 200 with its verdict, as calc writes it.
Answer CalcAnswer(const std::string& body);
// The output of `load` for the line(s) of `body`.
Answer LoadAnswer(const std::string& body);
// The Geo.Dat that `calc --geo-dat` writes for the case; a refused case:
// 422 and calc's result with the verdict.
Answer GeoDatAnswer(const std::string& body);
// The drawing of the case, as `draw` makes it from that Geo.Dat: `format`
// svg, pdf or dxf (`wheel` 1 or 2 for dxf).
Answer DrawAnswer(const std::string& body, const std::string& format, int wheel);
// The printout of the case's results as PDF, as `print` makes it.
Answer ReportAnswer(const std::string& body);
// `show` of the Geo.Dat whose bytes are `body`; a damaged file: 422 and
// show's message.
Answer ShowAnswer(const std::string& body);
// The values the result pages compute from several of the case's (i,
// x·mn, k·mn), by the pages' own getters: {"computed": [...]} in the order
// of the pages' fields (null where a value is not finite); a refused case:
// 422 and calc's result with the verdict.
Answer RowsAnswer(const std::string& body);

}  // namespace kx
