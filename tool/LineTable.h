#pragma once
// One preset of the tool: a comment and ten line rows; the sizes of the tables.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t kPresetCount = 20;    // presets ① to ⑳
inline constexpr int32_t kRowsPerPreset = 10;  // line rows of a preset

struct TLineRow {
  bool DrawF = false;   // draw this row
  double Dist = 0.0;    // signed offset from the reference line
  bool ZusunF = false;  // Dist is a paper-size length, scaled by the layer group's scale
  int32_t ColNo = 0;    // colour, tool numbering (0 = the host's current one)
  int32_t LtpNo = 0;    // line type, tool numbering (0 = the host's current one)
  int32_t WidNo = -1;   // line width; -1 = the host's current one
};

struct TLineTable {
  std::u16string Comment;
  std::array<TLineRow, kRowsPerPreset + 1> pa;  // rows 1 to 10; element 0 is unused
};
