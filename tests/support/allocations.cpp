/*
 * Replaces the global operator new and delete with versions built on malloc, aligned_alloc and
 * free, which add to a shared total while at least one AllocationCounter lives. The replaced forms
 * of new end in allocate or allocateAligned, where counting, the number of live counters, decides
 * whether the call is recorded. A new counter sets the total back to zero, so nested counters
 * share one total and the inner one restarts it for the outer.
 */
#include "tests/support/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Sanitizer builds keep their own operator new, which checks every delete against its new;
// there the counter counts nothing and says so.
#if defined(__SANITIZE_ADDRESS__)
#define PAWLETTE_COUNTS_ALLOCATIONS 0
#else
#define PAWLETTE_COUNTS_ALLOCATIONS 1
#endif

namespace {

std::atomic<int> counting{0};
std::atomic<size_t> allocations{0};

#if PAWLETTE_COUNTS_ALLOCATIONS
void* allocate(size_t size) {
  if (counting.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
  // A request for zero bytes becomes one byte: malloc(0) may return null, which would read as
  // failure here, and operator new must not return null.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(size_t size, std::align_val_t align) {
  if (counting.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up: 40
  // bytes aligned to 32 become (40 + 31) / 32 * 32 = 64.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

#endif
}  // namespace

#if PAWLETTE_COUNTS_ALLOCATIONS
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// Memory from malloc and from aligned_alloc both goes back through free, so the size and alignment
// arguments of the other forms can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
#endif

namespace testing_support {

AllocationCounter::AllocationCounter() {
  allocations = 0;
  ++counting;
}

AllocationCounter::~AllocationCounter() { --counting; }

size_t AllocationCounter::count() const { return allocations.load(); }

bool AllocationCounter::available() { return PAWLETTE_COUNTS_ALLOCATIONS; }

}  // namespace testing_support
