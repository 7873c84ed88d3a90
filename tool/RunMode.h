#pragma once
// The run modes, told apart by the program's first argument.
#include <cstdint>

enum class TRunMode : int32_t {
  kDialog,     // no argument or any other: the settings dialog
  kSegment,    // "1": one segment from the first two indicated points
  kPolyline,   // "2": a polyline through the indicated points
  kSelection,  // "select": along the lines selected in the host
};
