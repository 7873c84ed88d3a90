#pragma once
// TForm1: the main form. It owns the presets and the exchange object JG, tells a
// dialog run from a drawing run and takes either from start to exit.
//
// Unit1.cpp holds the run itself (FormShow, RunGaibuProc, FormClose);
// PresetFile.cpp the preset file; MultiLine.cpp the lines along the indicated
// points, SelectionRun.cpp those along the selection's lines, circles and arcs
// (Curves.h; cleaned where chains meet, Junctions.h and CurveJunctions.h), both
// through ParallelLines; RunMessages.cpp the message
// of a run without lines; Unit1Dialog.cpp and Unit1Layout.cpp what exists only
// in a dialog run. A drawing run never creates a window and never touches the
// dialog's code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tool/LineTable.h"
#include "tool/RunMessages.h"
#include "tool/RunMode.h"

struct TForm1Controls;  // the dialog's controls, defined by Unit1Dialog.cpp
struct TChain;
struct TCurveChain;

// The exchange file, beside the executable.
inline constexpr char16_t kExchangeFileName[] = u"JWC_TEMP.TXT";

class TForm1 {
 public:
  // args are the command-line arguments without the program name.
  explicit TForm1(std::vector<std::u16string> args);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  std::u16string DatFile;
  bool OKflag = false;
  int32_t Fmx = 50;
  int32_t Fmy = 50;
  int32_t LinN = 1;
  std::array<TLineTable, kPresetCount + 1> LinTbl;  // presets 1 to 20; element 0 is unused
  std::unique_ptr<TJGdata> JG;
  // Set by the program's entry: the close event ends the process once its own
  // work is done, leaving the model and the form to the operating system.
  bool EndProcessAtClose = false;

  // The show event: the fixed order of steps of every run.
  void FormShow();
  // The close event: stores the presets after OK and frees JG.
  void FormClose();
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void RunGaibuProc(TRunMode pa);

  // Reads the presets; a drawing run, which draws with the current preset
  // (LinN) and never saves, stores that one only, leaves the others at their
  // defaults and stops reading at the end of its block. What makes the part
  // read unreadable puts every preset back to its defaults.
  enum class TPresetsRead { kAll, kCurrentOnly };
  TPresetFileState OpenDatFile(TPresetsRead which = TPresetsRead::kAll);
  void SaveDatFile();

  // Closes the form: the close event runs once and the program ends.
  void Close();
  bool IsClosed() const { return closed_; }

  // The folder of the executable, with its trailing delimiter (set by FormShow).
  static std::u16string ExeDir;

 private:
  friend struct TForm1Probe;  // tests

  // Along the indicated points, at most maxSegments segments of them.
  void MakeMultiLines(int32_t maxSegments);
  // The selection run (SelectionRun.cpp): the layer commands and the lines
  // along the chains of the selected lines, the selection itself left alone.
  void RunSelection();
  void MakeSelectionLines();
  // Every ticked row of the active preset along every chain; with
  // cleanJunctions, each line is left out where it runs inside another chain's
  // band of its kind (Junctions.h; with curved chains, CurveJunctions.h too).
  void DrawParallelLines(const std::vector<TChain>& chains, bool cleanJunctions = false,
                         const std::vector<TCurveChain>* curves = nullptr);
  // The drawing run's message (RunMessages.cpp): what the lines along `chains`
  // came to, and the message that replaces a result without lines.
  void NoteDrawing(const std::vector<TChain>& chains, size_t drawnLines, bool curvedReferences = false);
  void ReportNothingDrawn(TRunMode pa);

  // Dialog run only (Unit1Dialog.cpp).
  void ShowDialog();  // the dialog steps of FormShow; returns when the form closed
  void StoreWindowPosition();  // Fmx, Fmy := the window's position
  void DestroyDialog();
  void SaveTabToTable(int32_t n);
  void LoadTabFromTable(int32_t n);
  void TabControl1Changing(bool& AllowChange);
  void TabControl1Change();

  std::vector<std::u16string> args_;
  TRunReport run_;
  TForm1Controls* controls_ = nullptr;
  bool closed_ = false;
};
