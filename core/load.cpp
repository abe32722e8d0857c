#include "core/load.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/fail.hpp"
#include "core/utf8.hpp"

namespace core {

std::string os_error_text(int error_number) {
    std::string text = std::strerror(error_number);
    text += " (os error ";
    text += std::to_string(error_number);
    text += ")";
    return text;
}

void CertificateText::Release::operator()(char* p) const {
    if (mapped_length == 0) {
        std::free(p);
    } else {
        ::munmap(p, mapped_length);
    }
}

namespace {

using Buffer = CertificateText::Buffer;

[[noreturn]] void fail_os_error(int error_number) {
    std::string text = "read: ";
    text += os_error_text(error_number);
    fail(text);
}

// One read(2), repeated while a signal interrupts it.
std::size_t read_some(int fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) fail_os_error(errno);
    }
}

constexpr std::size_t huge_page = std::size_t{1} << 21;
constexpr std::size_t smallest_mapped = std::size_t{1} << 20;

// A buffer of at least `capacity` bytes, or none when the memory cannot be obtained.
//
// Reading a large file costs less in the copy from the system's file cache than in the first
// touch of each fresh page of the buffer, a trap into the kernel per 4 KiB page (1.3 to 2.7 µs
// on the development virtual machine: 20 to 40 ms for a 60 MB file, against about 10 ms for
// the copy and 7 to 12 ms on 2 MiB pages). A buffer of 1 MiB or more is therefore an
// anonymous mapping of whole 2 MiB pages aligned to 2 MiB and offered for transparent huge
// pages: where the kernel grants them, one trap fills 2 MiB (rounding up to whole pages adds
// less than 2 MiB to what was asked for). Where it does not, the mapping works with small
// pages just the same. A smaller buffer comes from malloc, which can grow it in place.
Buffer allocate(std::size_t capacity) {
    if (capacity < smallest_mapped) {
        return Buffer(static_cast<char*>(std::malloc(capacity)), {0});
    }
    // capacity <= limit + 1 <= 10^8 + 1 here: rounding up and adding a page cannot wrap.
    const std::size_t length = (capacity + huge_page - 1) / huge_page * huge_page;
    void* const mapped = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return Buffer(nullptr, {0});
    // Keep the `length` bytes from the first multiple of 2 MiB; give back what lies around them.
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + huge_page - 1) & ~(std::uintptr_t{huge_page} - 1);
    const std::size_t before = aligned - start, after = huge_page - before;
    if (before != 0) ::munmap(mapped, before);
    if (after != 0) ::munmap(reinterpret_cast<char*>(aligned + length), after);
    char* const data = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
    (void)::madvise(data, length, MADV_HUGEPAGE);  // advice only: refused, small pages serve
#endif
    return Buffer(data, {length});
}

// Makes `data` a buffer of `capacity` bytes that starts with the `kept` bytes it held. A text
// of unknown size (a pipe) stays with malloc: glibc serves a block above its mmap threshold
// (128 KiB, left at its default) as a mapping of its own, and its realloc moves such a block
// with mremap, which copies no bytes and never holds the old and the new block at once. An
// allocator that copies instead holds both for a moment: under twice limit + 1 bytes (at
// the last step the old block, of more than half of limit + 1, beside the new one of
// limit + 1; from a pipe at either program's limit, about 1.67 times).
// False, with `data` unchanged, when the memory cannot be obtained.
bool grow(Buffer& data, std::size_t kept, std::size_t capacity) {
    if (data.get_deleter().mapped_length == 0) {
        char* const bigger = static_cast<char*>(std::realloc(data.get(), capacity));
        if (bigger == nullptr) return false;
        (void)data.release();  // realloc has taken over the old block
        data.reset(bigger);
        return true;
    }
    Buffer bigger = allocate(capacity);
    if (bigger == nullptr) return false;
    std::memcpy(bigger.get(), data.get(), kept);
    data = std::move(bigger);
    return true;
}

// Ends a read that has no room for more: reading goes on without storing, so that a file of
// more than `limit` bytes is "too large" whatever memory the machine grants, and only a text
// within the limit that does not fit is "read: out of memory".
[[noreturn]] void fail_without_room(int fd, std::size_t read_so_far, std::size_t limit) {
    static char discard[1 << 16];
    while (read_so_far <= limit) {
        const std::size_t got = read_some(fd, discard, sizeof discard);
        if (got == 0) fail("read: out of memory");
        read_so_far += got;  // at most limit + 2^16: no wrap
    }
    fail("too large");
}

constexpr std::size_t first_capacity_unknown_size = std::size_t{1} << 16;

// Reads stop at this size so that each piece is validated while it is still in the cache,
// instead of in a second pass over the whole text from memory.
constexpr std::size_t read_piece = std::size_t{1} << 18;

// Closes the file on every way out, a rejection (an exception) included.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

}  // namespace

CertificateText load_certificate(const char* path, std::size_t limit) {
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail_os_error(errno);
    const OpenFile file{fd};

    // Reading stops at limit + 1 bytes: that many tell a text of exactly the limit from a
    // longer one, whatever the rest of the file (or pipe, or device) holds.
    const std::size_t keep_at_most = limit + 1;
    std::size_t capacity = first_capacity_unknown_size;
    struct stat status;
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        // One more byte than reported, so that the read that meets the end has room.
        const auto reported = static_cast<std::size_t>(status.st_size);
        capacity = reported < limit ? reported + 1 : keep_at_most;
    }
    if (capacity > keep_at_most) capacity = keep_at_most;

    Buffer data = allocate(capacity);
    if (data == nullptr) fail_without_room(fd, 0, limit);
    std::size_t stored = 0;
    Utf8Validator utf8;
    while (stored < keep_at_most) {
        if (stored == capacity) {
            const std::size_t grown = capacity > keep_at_most / 2 ? keep_at_most : capacity * 2;
            if (!grow(data, stored, grown)) fail_without_room(fd, stored, limit);
            capacity = grown;
        }
        const std::size_t got = read_some(fd, data.get() + stored, std::min(capacity - stored, read_piece));
        if (got == 0) break;
        utf8.feed(reinterpret_cast<const unsigned char*>(data.get() + stored), got);
        stored += got;
    }
    if (stored > limit) fail("too large");
    if (!utf8.finish()) fail("read: stream did not contain valid UTF-8");
    return CertificateText(std::move(data), stored);
}

}  // namespace core
