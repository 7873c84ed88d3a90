// The vector scans of sixteen bytes against their scalar forms, on blocks of
// every byte value and on random blocks rich in the bytes they look for.
#include <gtest/gtest.h>

#include <random>

#include "common/ByteBlocks.h"

namespace {

void ExpectSameScans(const char* block) {
  namespace bb = byteblocks;
  for (const int limit : {0x00, 0x0D, 0x7F, 0xFF}) {  // NUL, CR, the last of ASCII, all
    const auto byte = static_cast<unsigned char>(limit);
    EXPECT_EQ(bb::AtMost(block, byte), bb::scalar::AtMost(block, byte));
  }
  EXPECT_EQ(bb::FieldStops(block), bb::scalar::FieldStops(block));
  EXPECT_EQ(bb::High(block), bb::scalar::High(block));
  char16_t wide[bb::kBlock], scalarWide[bb::kBlock];
  bb::Widen(block, wide);
  bb::scalar::Widen(block, scalarWide);
  EXPECT_EQ(std::u16string_view(wide, bb::kBlock), std::u16string_view(scalarWide, bb::kBlock));
}

TEST(ByteBlocksTest, VectorScansMatchTheScalarOnes) {
  char block[byteblocks::kBlock];
  for (int first = 0; first < 256; first += byteblocks::kBlock) {
    for (size_t b = 0; b < byteblocks::kBlock; ++b) block[b] = static_cast<char>(first + static_cast<int>(b));
    ExpectSameScans(block);
  }
  static constexpr char kLikely[] = {' ', '\t', '"', '=', '\r', '\n', '\0', '\x0D', '\x0E', '\x80', '\xFF', 'a', '0'};
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    for (char& c : block) c = random() % 2 ? kLikely[random() % sizeof kLikely] : static_cast<char>(random());
    ExpectSameScans(block);
    if (HasFailure()) return;
  }
}

}  // namespace
