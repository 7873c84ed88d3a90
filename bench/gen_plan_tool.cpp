// Writes the host data file of a floor plan's centre lines for the wall
// benchmark: N x N rooms of 3,000 units, the horizontal centre lines drawn room
// by room (their lines meet end to end at every crossing), the vertical ones
// each as one long line that the horizontal ones cross in its middle. So the
// outer wall meets the inner walls in T's, at shared ends along the top and
// bottom and in the middle of a line along the sides, and every inner junction
// is a crossing. N is the smallest for which the plan has at least <lines>
// lines; the lines are stored shuffled, each the one way or the other.
//
//   gen_plan_tool <output file> <lines> [seed]
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/ExchangeGenerator.h"

namespace {

std::string LineText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gen_plan_tool <output file> <lines> [seed]\n";
    return 2;
  }
  const long long wanted = std::atoll(argv[2]);
  exchangegen::Random random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
  int64_t n = 1;
  while ((n + 1) * n + (n + 1) < wanted) ++n;  // horizontal room lines, then the long verticals

  constexpr int64_t kRoom = 3000;
  std::vector<std::string> lines;
  for (int64_t row = 0; row <= n; ++row) {
    for (int64_t k = 0; k < n; ++k) lines.push_back(LineText(k * kRoom, row * kRoom, (k + 1) * kRoom, row * kRoom));
  }
  for (int64_t column = 0; column <= n; ++column) lines.push_back(LineText(column * kRoom, 0, column * kRoom, n * kRoom));
  for (std::string& line : lines) {
    if (random.Below(2) == 0) continue;
    // The same line the other way: its second point first.
    size_t space = 0;
    for (int spaces = 0; spaces < 2; ++spaces) space = line.find(' ', space) + 1;
    line = line.substr(space, line.size() - 2 - space) + " " + line.substr(0, space - 1) + "\r\n";
  }
  exchangegen::Shuffle(lines, random);

  std::ofstream out(argv[1], std::ios::binary);
  out << exchangegen::SelectionFileHead("plan.jww");
  for (const std::string& line : lines) out << line;
  if (!out) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cerr << n << " x " << n << " rooms, " << lines.size() << " lines\n";
  return 0;
}
