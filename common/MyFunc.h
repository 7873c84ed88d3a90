#pragma once
// The shared helpers in one include, for a program built on the installed
// library: numbers and text, text routines, geometry, and the platform layer.
// The project's own files include the header of each concern instead.
#include "common/Geometry.h"
#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "common/TextOps.h"
