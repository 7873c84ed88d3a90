// The selection run at its boundary: a run that runs out of memory anywhere
// between the read and the write leaves the exchange file as the host wrote it
// (the host then draws nothing) and ends normally.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "support/TestSupport.h"
#include "tool/Unit1.h"

namespace {

// Allocations of at least kLarge bytes are counted; the one numbered gFailAt
// fails. Small ones never fail, so that the test's own work goes on. Every
// form of the plain operators is replaced, so that each allocation is freed by
// its own kind of release.
constexpr size_t kLarge = 4096;
int64_t gLargeAllocations = 0;
int64_t gFailAt = -1;

}  // namespace

void* operator new(size_t size) {
  if (size >= kLarge && gFailAt >= 0 && ++gLargeAllocations == gFailAt) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// A grid of 20 x 20 rooms: long lines crossing, as a plan's centre lines.
std::string PlanExchangeFile() {
  std::string text = "hq\r\nhs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\nlw0\r\n";
  for (int i = 0; i <= 20; ++i) {
    for (int k = 0; k < 20; ++k) {
      const std::string a = std::to_string(i * 3000), b = std::to_string(k * 3000), c = std::to_string(k * 3000 + 3000);
      text += a + " " + b + " " + a + " " + c + "\r\n" + b + " " + a + " " + c + " " + a + "\r\n";
    }
  }
  return text;
}

// Runs the selection run on the file in dir, failing the large allocation
// numbered failAt (none for -1); answers whether that allocation was reached.
bool RunFailing(const TempDir& dir, int64_t failAt) {
  const std::u16string exeDir = TForm1::ExeDir;
  TForm1::ExeDir = dir.path().u16string() + u"/";
  TForm1 form{{u"select"}};
  for (int32_t j = 1; j <= 2; ++j) {
    form.LinTbl[1].pa[static_cast<size_t>(j)].DrawF = true;
    form.LinTbl[1].pa[static_cast<size_t>(j)].Dist = j == 1 ? 75.0 : -75.0;
  }
  form.JG = std::make_unique<TJGdata>(dir.File("JWC_TEMP.TXT"));
  form.JG->S_Init();
  gLargeAllocations = 0;
  gFailAt = failAt;
  form.RunGaibuProc(TRunMode::kSelection);
  const bool reached = failAt >= 0 && gLargeAllocations >= failAt;
  gFailAt = -1;
  TForm1::ExeDir = exeDir;
  return reached;
}

TEST(SelectionRun, OutOfMemoryAnywhereLeavesTheExchangeFileAsTheHostWroteIt) {
  const std::string input = PlanExchangeFile();
  TempDir whole;
  WriteBytes(whole / "JWC_TEMP.TXT", input);
  ASSERT_FALSE(RunFailing(whole, -1));
  const std::string result = ReadBytes(whole / "JWC_TEMP.TXT");
  ASSERT_NE(result, input);

  int64_t failed = 0;
  for (int64_t failAt = 1;; ++failAt) {
    TempDir dir;
    WriteBytes(dir / "JWC_TEMP.TXT", input);
    const bool reached = RunFailing(dir, failAt);
    EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), reached ? input : result) << "allocation " << failAt;
    if (!reached) break;
    ++failed;
  }
  EXPECT_GE(failed, 3);  // the references, the chains and the cleanup at least
}

}  // namespace
