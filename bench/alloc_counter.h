// Counts every allocation of the program: the global operator new is
// replaced. Include it in exactly one file of a benchmark program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace vantor::bench {
inline size_t g_allocations = 0;
}  // namespace vantor::bench

void* operator new(size_t size) {
    ++vantor::bench::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
