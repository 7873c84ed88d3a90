#pragma once
// The shared helpers in one include: numbers and text, text routines, geometry,
// and the platform layer.
#include "common/Geometry.h"
#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "common/TextOps.h"
