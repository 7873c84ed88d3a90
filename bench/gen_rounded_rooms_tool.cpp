// Writes the host data file of rounded rooms for the curved-wall benchmark:
// N x N rooms of 1,000 x 800 units whose corners are quarter arcs of radius
// 100 (four lines and four arcs a room, so every corner is a tangent join),
// each room's right wall met in its middle by a short wall to the next room
// (a T on a straight wall and, at the plan's edge, one end free). With
// "lines" as the third argument the arcs are left out (the rooms' corners then
// stay open): the same plan without curves, to compare. N is the smallest for
// which the plan has at least <entities> lines and arcs; they are stored
// shuffled.
//
//   gen_rounded_rooms_tool <output file> <entities> [lines] [seed]
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/ExchangeGenerator.h"

namespace {

std::string Numbers(std::initializer_list<int64_t> values) {
  std::string text;
  for (const int64_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gen_rounded_rooms_tool <output file> <entities> [lines] [seed]\n";
    return 2;
  }
  const long long wanted = std::atoll(argv[2]);
  const bool arcs = !(argc > 3 && std::string(argv[3]) == "lines");
  exchangegen::Random random(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1);
  int64_t n = 1;
  while (n * n * 9 < wanted) ++n;

  constexpr int64_t kW = 1000, kH = 800, kR = 100, kPitchX = 1200, kPitchY = 1000;
  std::vector<std::string> entities;
  for (int64_t i = 0; i < n; ++i) {
    for (int64_t j = 0; j < n; ++j) {
      const int64_t x = i * kPitchX, y = j * kPitchY;
      entities.push_back(Numbers({x + kR, y, x + kW - kR, y}));
      entities.push_back(Numbers({x + kW, y + kR, x + kW, y + kH - kR}));
      entities.push_back(Numbers({x + kW - kR, y + kH, x + kR, y + kH}));
      entities.push_back(Numbers({x, y + kH - kR, x, y + kR}));
      if (arcs) {
        entities.push_back("ci " + Numbers({x + kW - kR, y + kR, kR, 270, 360, 1, 0}));
        entities.push_back("ci " + Numbers({x + kW - kR, y + kH - kR, kR, 0, 90, 1, 0}));
        entities.push_back("ci " + Numbers({x + kR, y + kH - kR, kR, 90, 180, 1, 0}));
        entities.push_back("ci " + Numbers({x + kR, y + kR, kR, 180, 270, 1, 0}));
      }
      entities.push_back(Numbers({x + kW, y + kH / 2, x + kPitchX, y + kH / 2}));
    }
  }
  exchangegen::Shuffle(entities, random);

  std::ofstream out(argv[1], std::ios::binary);
  out << exchangegen::SelectionFileHead("plan.jww");
  for (const std::string& e : entities) out << e;
  if (!out) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cerr << n << " x " << n << " rooms, " << entities.size() << " lines and arcs\n";
  return 0;
}
