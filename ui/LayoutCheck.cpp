/*
 * Checks a measured layout in one pass over the controls and one over the texts, appending a
 * readable line per problem in the order found and changing nothing in the layout.
 */
#include "ui/LayoutCheck.h"

#include <algorithm>
#include <cstddef>

#include "common/NumberText.h"

namespace ui {

namespace {

// Strict comparison lets neighbours touch: spans 0 to 10 and 10 to 20 give 10 < 10, so no overlap.
// A rectangle without width or height overlaps nothing.
bool Overlap(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.left + a.width, b.left + b.width) &&
         std::max(a.top, b.top) < std::min(a.top + a.height, b.top + b.height);
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

std::u16string Size(int32_t width, int32_t height) { return IntToText(width) + u"x" + IntToText(height); }

}  // namespace

std::vector<std::u16string> LayoutProblems(const Layout& layout) {
  std::vector<std::u16string> problems;
  const auto& controls = layout.controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    const PlacedControl& c = controls[i];
    if (!Inside(c.bounds, c.room)) problems.push_back(c.name + u" lies outside the room of its parent");
    // Starting at i + 1 reports each pair of siblings once and never compares a control with
    // itself.
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (controls[j].parent == c.parent && Overlap(c.bounds, controls[j].bounds))
        problems.push_back(c.name + u" overlaps " + controls[j].name);
  }
  // A text that fits exactly passes.
  for (const PlacedText& t : layout.texts)
    if (t.width > t.roomWidth || t.height > t.roomHeight)
      problems.push_back(t.owner + u" cuts \u300C" + t.text + u"\u300D: it needs " + Size(t.width, t.height) +
                         u", has " + Size(t.roomWidth, t.roomHeight));
  return problems;
}

}  // namespace ui
