// Reads the host data file named first, draws one line and writes the result
// file named second: TJGdata as another transformation would use it, with the
// shared helpers' umbrella header.
#include <string>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const auto wide = [](const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); };
  TJGdata jg;
  if (!jg.OpenTempFile(wide(argv[1]))) return 1;
  jg.S_Init();
  jg.S_Line(jg.IPoints[1].x, jg.IPoints[1].y, jg.IPoints[2].x, jg.IPoints[2].y);
  return jg.SaveTempFile(wide(argv[2])) ? 0 : 1;
}
