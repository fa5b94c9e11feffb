#include "live_heap.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The address and thread sanitizers have allocators of their own, which keep this count, and which nothing
// may stand in front of.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)

std::size_t kettle::test::liveHeapBytes() {
    return __sanitizer_get_current_allocated_bytes();
}

#else

#include <atomic>
#include <cerrno>

#include <malloc.h>

// The C library's allocator keeps no such count, so this program's allocation functions stand in front of it
// and keep one. Every library that the program loads calls these in its place.
namespace {

std::atomic<std::size_t> live = 0;

void* given(void* block) {
    if (block != nullptr) live.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    return block;
}

void takenBack(void* block) {
    if (block != nullptr) live.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

}  // namespace

extern "C" {

// NOLINTBEGIN(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
void __libc_free(void* block) noexcept;

void* malloc(std::size_t size) noexcept {
    return given(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return given(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept {
    const std::size_t before = block != nullptr ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    // A size of nought frees the block; any other failure leaves it as it was.
    if (moved != nullptr || size == 0) live.fetch_sub(before, std::memory_order_relaxed);
    return given(moved);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return given(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (!isPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return given(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || !isPowerOfTwo(alignment)) return EINVAL;
    void* aligned = given(__libc_memalign(alignment, size));
    if (aligned == nullptr) return ENOMEM;
    *block = aligned;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    return given(__libc_valloc(size));
}

void* pvalloc(std::size_t size) noexcept {
    return given(__libc_pvalloc(size));
}

void free(void* block) noexcept {
    takenBack(block);
    __libc_free(block);
}
// NOLINTEND(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)

}  // extern "C"

std::size_t kettle::test::liveHeapBytes() {
    return live.load(std::memory_order_relaxed);
}

#endif
