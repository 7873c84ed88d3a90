#pragma once
// Angles of the curved references, in degrees, by plain double arithmetic:
// no maths library (the program needs the C library alone) and the same
// digits in the Windows and Linux builds. Each is within a few units in the
// last place; the quarter turns are exact.
#include "tool/ParallelLines.h"

// (cos, sin) of deg.
TRefPoint UnitAtDegrees(double deg);
// The angle of (x, y) in [0, 360); 0 for the zero vector.
double DegreesOf(double x, double y);
// deg brought into [0, 360).
double Wrap360(double deg);
// deg brought into (-180, 180].
double Wrap180(double deg);
