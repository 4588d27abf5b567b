#include "data/working/large_array.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The sanitizers must see every block to check it, so they get plain new.
#if defined(__SANITIZE_ADDRESS__)
#define PERFIL_PLAIN_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PERFIL_PLAIN_ALLOCATION 1
#endif
#endif

#if defined(__linux__) && !defined(PERFIL_PLAIN_ALLOCATION)
#define PERFIL_HUGE_PAGES 1
#endif

namespace perfil {

#ifdef PERFIL_HUGE_PAGES
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
/// Smaller blocks come from the ordinary heap: a huge page would be mostly empty.
constexpr std::size_t kMappedFrom = kHugePage;

std::size_t MappedLength(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace
#endif

void* AllocateLarge(std::size_t bytes) {
#ifdef PERFIL_HUGE_PAGES
  if (bytes >= kMappedFrom) {
    // Mapped one huge page too long, then trimmed to a 2 MB boundary, so
    // that every 2 MB of the block can be one page.
    const std::size_t length = MappedLength(bytes);
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t tail = aligned + length;
    const std::uintptr_t end = start + length + kHugePage;
    if (end > tail) ::munmap(reinterpret_cast<void*>(tail), end - tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: where huge pages are off the block works with small ones.
    ::madvise(block, length, MADV_HUGEPAGE);
    return block;
  }
#endif
  return ::operator new(bytes);
}

void FreeLarge(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
  if (block == nullptr) return;
#ifdef PERFIL_HUGE_PAGES
  if (bytes >= kMappedFrom) {
    ::munmap(block, MappedLength(bytes));
    return;
  }
#endif
  ::operator delete(block);
}

}  // namespace perfil
