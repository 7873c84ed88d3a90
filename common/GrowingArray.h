#pragma once
// TGrowingArray: a growable array of a trivially copyable type that grows by
// realloc. A large block is moved by remapping its pages instead of copying
// them, and nothing is filled before it is written: a buffer that grows to
// hundreds of megabytes touches each of its pages once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class TGrowingArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  TGrowingArray() = default;
  TGrowingArray(const TGrowingArray& other) { *this = other; }
  TGrowingArray(TGrowingArray&& other) noexcept { Swap(other); }
  ~TGrowingArray() { std::free(data_); }

  TGrowingArray& operator=(const TGrowingArray& other) {
    if (this == &other) return *this;
    size_ = 0;
    std::copy_n(other.data_, other.size_, Extend(other.size_));
    return *this;
  }
  TGrowingArray& operator=(TGrowingArray&& other) noexcept {
    TGrowingArray(std::move(other)).Swap(*this);
    return *this;
  }

  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](size_t i) const { return data_[i]; }

  // Room for at least n elements in all, taken from the system only as it is
  // written.
  void Reserve(size_t n) {
    if (n <= capacity_) return;
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    T* grown = static_cast<T*>(std::realloc(data_, n * sizeof(T)));
    if (grown == nullptr) throw std::bad_alloc();
    data_ = grown;
    capacity_ = n;
  }
  // n more elements at the end, unwritten: the caller writes them.
  T* Extend(size_t n) {
    if (n > capacity_ - size_) Reserve(std::max(size_ + n, capacity_ + capacity_ / 2));
    T* added = data_ + size_;
    size_ += n;
    return added;
  }
  // Keeps the first n elements (n <= size()).
  void Shrink(size_t n) { size_ = std::min(n, size_); }
  void clear() { size_ = 0; }
  void Release() { TGrowingArray().Swap(*this); }

 private:
  void Swap(TGrowingArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
