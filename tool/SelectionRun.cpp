// The selection run: parallel lines along the straight lines the user selected
// in the host. The host writes the selected entities into the exchange file;
// the result begins with "hd", which makes the host erase them, writes every
// one of them back unchanged (continuous lines as continuous lines) and then
// draws the active preset along every chain of selected lines.
#include <algorithm>
#include <vector>

#include "tool/Chains.h"
#include "tool/Unit1.h"

namespace {

// The stored straight lines, in stored order.
std::vector<TChainLine> StoredLines(const TJGdata& jg) {
  std::vector<TChainLine> lines;
  lines.reserve(static_cast<size_t>(std::max(0, jg.EntLineN)));
  const size_t entries = std::min(jg.EntNo.size(), static_cast<size_t>(std::max(0, jg.EntN)));
  const size_t stored = std::min(jg.EntLine.size(), static_cast<size_t>(std::max(0, jg.EntLineN)));
  for (size_t i = 0; i < entries; ++i) {
    const TJwwEntNo& entry = jg.EntNo[i];
    if (entry.yn != kKindLine || entry.no < 0 || static_cast<size_t>(entry.no) >= stored) continue;
    const TJwwEntLine& line = jg.EntLine[static_cast<size_t>(entry.no)];
    lines.push_back({{line.x1, line.y1}, {line.x2, line.y2}, line.CrvNo});
  }
  return lines;
}

}  // namespace

bool TForm1::SelectionCanBeRewritten() const {
  // Block references cannot be written back: erasing them would lose them. The
  // registration file keeps them out of the exchange file; this guards a file
  // that holds them all the same, whose selection is then left in place.
  return JG->EntN > 0 && JG->EntBlkN == 0;
}

void TForm1::MakeSelectionLines(bool rewrite) {
  if (rewrite) {
    JG->S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    // Escape held during the write-back empties the buffer, "hd" with it: the
    // selection then stays in place and nothing is drawn.
    if (JG->EntAllAborted()) return;
  }
  DrawParallelLines(BuildChains(StoredLines(*JG)));
}
