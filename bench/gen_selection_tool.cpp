// Writes the host data file of a large selection for the selection run's
// benchmark: the host's header, then exactly <lines> selected straight lines
// that form chains of random lengths (1 to 40 lines). About one chain in five
// is a closed ring, one in ten a continuous line of the host ("pl" ... "#").
// Free lines are stored in shuffled order, each the one way or the other, as a
// selection of lines drawn at different times comes out of the host.
//
//   gen_selection_tool <output file> <lines> [seed]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "bench/ExchangeGenerator.h"
#include "common/NumberText.h"
#include "common/TextCodec.h"

namespace {

struct Point {
  double x, y;
};

std::string Number(double v) { return Utf16ToUtf8(FloatToText(v)); }

std::string LineText(const Point& a, const Point& b) {
  return Number(a.x) + " " + Number(a.y) + " " + Number(b.x) + " " + Number(b.y) + "\r\n";
}

// The vertices of one chain of `segments` lines inside the cell at (cx, cy):
// a ring (first vertex repeated) or a walk with turns of 30 to 150 degrees.
std::vector<Point> ChainVertices(exchangegen::Random& random, int32_t segments, bool ring, double cx, double cy) {
  std::vector<Point> p;
  if (ring) {
    const double radius = random.Uniform(200.0, 1500.0);
    const double turn = 2.0 * std::numbers::pi / segments;
    for (int32_t k = 0; k < segments; ++k) {
      const double a = turn * (k + random.Uniform(0.1, 0.9));
      p.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    p.push_back(p.front());
    return p;
  }
  double angle = random.Uniform(0.0, 2.0 * std::numbers::pi);
  p.push_back({cx, cy});
  for (int32_t k = 0; k < segments; ++k) {
    const double step = random.Uniform(50.0, 400.0);
    p.push_back({p.back().x + step * std::cos(angle), p.back().y + step * std::sin(angle)});
    const double turn = random.Uniform(std::numbers::pi / 6, 5 * std::numbers::pi / 6);
    angle += random.Below(2) == 0 ? turn : -turn;
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gen_selection_tool <output file> <lines> [seed]\n";
    return 2;
  }
  const long long total = std::atoll(argv[2]);
  if (total < 0) {
    std::cerr << "lines must be 0 or more\n";
    return 2;
  }
  exchangegen::Random random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);

  std::vector<std::string> freeLines;
  std::string curves;
  long long made = 0;
  for (int64_t cell = 0; made < total; ++cell) {
    const auto segments = static_cast<int32_t>(std::min<long long>(1 + random.Below(40), total - made));
    const bool ring = segments >= 3 && random.Below(5) == 0;
    const bool curve = random.Below(10) == 0;
    // Cells 20000 units apart keep the chains from touching one another.
    const double cx = 20000.0 * static_cast<double>(cell % 300);
    const double cy = 20000.0 * static_cast<double>(cell / 300);
    const std::vector<Point> p = ChainVertices(random, segments, ring, cx, cy);
    if (curve) curves += "pl\r\n";
    for (size_t k = 0; k + 1 < p.size(); ++k) {
      if (curve) {
        curves += LineText(p[k], p[k + 1]);
      } else {
        freeLines.push_back(random.Below(2) == 0 ? LineText(p[k], p[k + 1]) : LineText(p[k + 1], p[k]));
      }
    }
    if (curve) curves += "#\r\n";
    made += segments;
  }
  exchangegen::Shuffle(freeLines, random);

  std::ofstream out(argv[1], std::ios::binary);
  out << exchangegen::SelectionFileHead("site.jww", "hn -10000 -10000 6010000 6010000\r\n");
  for (const std::string& line : freeLines) out << line;
  out << curves;
  if (!out) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
