/*
 * Replaces global new and delete with malloc and free, tallying requests only while the flag is
 * set.
 */
#include "perf/counting_allocator.h"

#include <cstdlib>
#include <new>

bool allocationCounting = false;
long allocationCount = 0;

void* operator new(std::size_t size) {
  if (allocationCounting) ++allocationCount;
  // malloc(0) may return null, which would look like exhaustion here.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  // Counts the array once, in the scalar form.
  return operator new(size);
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete[](void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
