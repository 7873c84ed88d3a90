#pragma once
// Plane vectors as reference points, for the curved construction and its cleanup.
#include "tool/ParallelLines.h"

namespace planevec {

inline TRefPoint Plus(const TRefPoint& a, const TRefPoint& b) { return {a.x + b.x, a.y + b.y}; }
inline TRefPoint Minus(const TRefPoint& a, const TRefPoint& b) { return {a.x - b.x, a.y - b.y}; }
inline TRefPoint Times(double k, const TRefPoint& a) { return {k * a.x, k * a.y}; }
inline double Dot(const TRefPoint& a, const TRefPoint& b) { return a.x * b.x + a.y * b.y; }
inline double Cross(const TRefPoint& a, const TRefPoint& b) { return a.x * b.y - a.y * b.x; }

}  // namespace planevec
