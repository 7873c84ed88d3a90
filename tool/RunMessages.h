#pragma once
// What a drawing run tells the user when it draws nothing: why, and what to do.
// The host shows the result file's error record ("he" and one line of text) on
// its screen and draws nothing, so a run that has nothing to draw hands back that
// record alone; a run that draws says nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tool/RunMode.h"

class TJGdata;

// How reading the preset file went.
enum class TPresetFileState { kRead, kMissing, kUnreadable };

// What a drawing run found on its way, for the message.
struct TRunReport {
  TRunMode mode = TRunMode::kDialog;
  int32_t preset = 1;  // the active preset, 1 to 20
  TPresetFileState presetFile = TPresetFileState::kRead;
  bool anyRowTicked = false;
  bool drawingReached = false;  // the lines were built (not cut short by Escape)
  size_t referencePoints = 0;   // points of every reference chain together
  bool referenceHasLength = false;
  size_t drawnLines = 0;
};

// The message of a run that drew nothing, without the record's name; empty when
// the run drew lines or was cut short before drawing.
std::u16string RunMessage(const TRunReport& run);

// Puts the error record carrying `message` in the place of the whole result;
// an empty message leaves the result alone.
void SendRunMessage(TJGdata& jg, std::u16string_view message);
