// The dialog run. This build has no settings dialog yet: it says so and ends
// without touching any file.
#include <cstdio>

#include "tool/Unit1.h"

void TForm1::ShowDialog() {
  std::fputs("q729: the settings dialog needs the Windows build (q729.exe)\n", stderr);
  Close();
}

void TForm1::StoreWindowPosition() {}

void TForm1::DestroyDialog() {}

void TForm1::SaveTabToTable(int32_t) {}

void TForm1::LoadTabFromTable(int32_t) {}

void TForm1::TabControl1Changing(bool&) {}

void TForm1::TabControl1Change() {}

void TForm1::Button1Click() {}

void TForm1::Button2Click() {}
