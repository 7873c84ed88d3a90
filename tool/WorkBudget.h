#pragma once
// How much work a junction cleanup may do: kPerBand band tests per band on
// average, plus kBase. A plan needs a few per line; only a pile of thousands of
// walls through one place needs more, and once the budget is spent the
// remaining lines are drawn uncut instead of taking time that grows with the
// square of the walls.
#include <cstddef>
#include <cstdint>

class TWorkBudget {
 public:
  static constexpr uint64_t kPerBand = 64;
  static constexpr uint64_t kBase = uint64_t{1} << 20;

  TWorkBudget() = default;
  explicit TWorkBudget(size_t bands, uint64_t base = kBase) : left_(kPerBand * bands + base) {}

  // Takes `units`; false, taking nothing, when fewer are left.
  bool Take(uint64_t units = 1) {
    if (units > left_) return false;
    left_ -= units;
    return true;
  }
  uint64_t Left() const { return left_; }

 private:
  uint64_t left_ = 0;
};
