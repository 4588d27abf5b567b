// Storage for the few arrays that grow to hundreds of megabytes (the
// triangles, the triangle index). On Linux a block of several megabytes is
// mapped with transparent huge pages asked for, so filling it costs one page
// fault per 2 MB instead of one per 4 KB: on a virtual machine 4 KB faults
// made filling half a million triangles slower than parsing them.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace perfil {

/// At least `bytes` bytes, aligned for any record; throws std::bad_alloc.
void* AllocateLarge(std::size_t bytes);
/// Releases a block of AllocateLarge(bytes); `bytes` must be the same.
void FreeLarge(void* block, std::size_t bytes) noexcept;

template <typename T>
struct LargeArrayAllocator {
  using value_type = T;
  LargeArrayAllocator() = default;
  template <typename U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLarge(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const LargeArrayAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargeArrayAllocator<T>>;

}  // namespace perfil
