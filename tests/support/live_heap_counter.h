// Counts the heap bytes a program holds: replaces the global operator new and delete with ones that
// keep each block's size in a header of the strictest fundamental alignment. The replacement is
// program-wide, so exactly one source file of a program includes this header.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace axiora::test {
namespace live_heap_detail {

inline std::atomic<std::int64_t> liveBytes{0};
inline constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void* allocate(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    liveBytes += static_cast<std::int64_t>(size);
    return static_cast<char*>(block) + kHeader;
}

inline void release(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    liveBytes -= static_cast<std::int64_t>(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace live_heap_detail

// Bytes allocated and not yet freed, in the whole program.
inline std::int64_t liveHeapBytes() {
    return live_heap_detail::liveBytes.load();
}

}  // namespace axiora::test

void* operator new(std::size_t size) {
    return axiora::test::live_heap_detail::allocate(size);
}
void* operator new[](std::size_t size) {
    return axiora::test::live_heap_detail::allocate(size);
}
void operator delete(void* pointer) noexcept {
    axiora::test::live_heap_detail::release(pointer);
}
void operator delete[](void* pointer) noexcept {
    axiora::test::live_heap_detail::release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    axiora::test::live_heap_detail::release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    axiora::test::live_heap_detail::release(pointer);
}
