// The run itself: the fixed order of start-up steps, the drawing run and the
// close event. Everything a dialog run needs beyond these lives in Unit1Dialog.cpp.
#include "tool/Unit1.h"

#include <cstdlib>
#include <utility>

#include "common/Platform.h"

std::u16string TForm1::ExeDir;

namespace {

// The host sends at most 99 indicated points.
constexpr int32_t kPolylineMaxSegments = 98;

bool IsPathDelimiter(char16_t c) { return c == u'/' || c == u'\\'; }

// The folder part of a path, with its trailing delimiter; empty when there is none.
std::u16string FolderOf(const std::u16string& path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (IsPathDelimiter(path[i - 1])) return path.substr(0, i);
  }
  return {};
}

// The path with its extension (the dot and what follows it in the last
// component) replaced by ext; ext is appended when the name has none.
std::u16string ChangeExtension(const std::u16string& path, std::u16string_view ext) {
  size_t nameStart = 0;
  for (size_t i = path.size(); i > 0; --i) {
    if (IsPathDelimiter(path[i - 1])) {
      nameStart = i;
      break;
    }
  }
  const size_t dot = path.rfind(u'.');
  const size_t stem = (dot != std::u16string::npos && dot >= nameStart) ? dot : path.size();
  return path.substr(0, stem) + std::u16string(ext);
}

// Only the first argument counts, compared whole and case-sensitively.
TRunMode RunModeOf(const std::vector<std::u16string>& args) {
  if (args.empty()) return TRunMode::kDialog;
  if (args[0] == u"1") return TRunMode::kSegment;
  if (args[0] == u"2") return TRunMode::kPolyline;
  if (args[0] == u"select") return TRunMode::kSelection;
  return TRunMode::kDialog;
}

}  // namespace

TForm1::TForm1(std::vector<std::u16string> args) : args_(std::move(args)) {}

TForm1::~TForm1() { DestroyDialog(); }

void TForm1::FormShow() {
  // The exchange and preset files are found beside the executable, whatever the
  // current directory is. Should the executable's path be unknown, ExeDir and
  // DatFile stay empty and no file is read or written at all.
  const std::u16string exePath = ExecutablePath();
  ExeDir = FolderOf(exePath);
  DatFile = exePath.empty() ? std::u16string() : ChangeExtension(exePath, u".dat");
  const TRunMode mode = RunModeOf(args_);
  run_.presetFile = OpenDatFile(mode == TRunMode::kDialog ? TPresetsRead::kAll : TPresetsRead::kCurrentOnly);
  // The window position (Fmx, Fmy) and the empty status label are applied by
  // ShowDialog when a dialog run creates the window; a drawing run has none.
  OKflag = false;
  JG = ExeDir.empty() ? std::make_unique<TJGdata>() : std::make_unique<TJGdata>(ExeDir + kExchangeFileName);
  JG->S_Init();

  if (mode != TRunMode::kDialog) {
    RunGaibuProc(mode);
    Close();
    return;
  }
  ShowDialog();
}

void TForm1::RunGaibuProc(TRunMode pa) {
  // A large result goes on to its file as it is made.
  if (!ExeDir.empty()) JG->StreamTempFile(ExeDir + kExchangeFileName);
  if (pa == TRunMode::kSelection) {
    RunSelection();
    return;
  }
  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  if (pa == TRunMode::kSegment) {
    MakeMultiLines(1);
  } else if (pa == TRunMode::kPolyline) {
    MakeMultiLines(kPolylineMaxSegments);
  }
  ReportNothingDrawn(pa);
  if (!ExeDir.empty()) JG->SaveTempFile(ExeDir + kExchangeFileName);
}

void TForm1::FormClose() {
  if (OKflag) {
    StoreWindowPosition();
    SaveDatFile();
  }
  if (EndProcessAtClose) {
    // The result and preset files are written and closed by now. Freeing the
    // model's thousands of texts one by one would cost a drawing run more than
    // writing them: the process's end returns its memory at once. Nothing is
    // left to flush: the program's one message goes to the unbuffered
    // standard error.
    std::_Exit(0);
  }
  JG.reset();
}

void TForm1::Close() {
  if (closed_) return;
  closed_ = true;
  FormClose();
}
