// Writes the host data file of a pile of circles, the worst case of the curved
// junction cleanup: every ring lies over every other. "concentric" gives
// circles about one centre with radii 1,000 + k / 2 (each face inside its
// neighbours' rings), "through" circles of radius 1,000 whose centres lie on a
// circle of radius 1,000 about the origin (all pass through it, each crossing
// every other twice), "coincident" one circle <circles> times.
//
//   gen_curved_pile_tool <output file> <circles> [concentric|through|coincident]
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/ExchangeGenerator.h"
#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "tool/CurveAngles.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gen_curved_pile_tool <output file> <circles> [concentric|through|coincident]\n";
    return 2;
  }
  const long long circles = std::atoll(argv[2]);
  const std::string form = argc > 3 ? argv[3] : "concentric";
  if (form != "concentric" && form != "through" && form != "coincident") {
    std::cerr << "unknown form " << form << "\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << exchangegen::SelectionFileHead("pile.jww");
  const auto text = [](double v) { return Utf16ToUtf8(FloatToText(v)); };
  for (long long k = 0; k < circles; ++k) {
    double x = 0.0, y = 0.0, r = 1000.0;
    if (form == "concentric") r += static_cast<double>(k) / 2.0;
    if (form == "through") {
      const TRefPoint u = UnitAtDegrees(360.0 * static_cast<double>(k) / static_cast<double>(circles));
      x = 1000.0 * u.x, y = 1000.0 * u.y;
    }
    out << "ci " << text(x) << ' ' << text(y) << ' ' << text(r) << "\r\n";
  }
  if (!out) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
