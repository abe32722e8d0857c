#include "core/load.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/fail.hpp"
#include "core/utf8.hpp"

namespace core {

namespace {

[[noreturn]] void fail_os_error(int error_number) {
    std::string text = "read: ";
    text += std::strerror(error_number);
    text += " (os error ";
    text += std::to_string(error_number);
    text += ")";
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

constexpr std::size_t first_capacity_unknown_size = std::size_t{1} << 16;

// Reads stop at this size so that each piece is validated while it is still in the cache,
// instead of in a second pass over the whole text from memory.
constexpr std::size_t read_piece = std::size_t{1} << 16;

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

    // Keeping limit + 1 bytes is enough to tell a text of exactly the limit from a longer one.
    const std::size_t keep_at_most = limit + 1;
    std::size_t capacity = first_capacity_unknown_size;
    struct stat status;
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        // One more byte than reported, so that the read that meets the end has room.
        const auto reported = static_cast<std::size_t>(status.st_size);
        capacity = reported < limit ? reported + 1 : keep_at_most;
    }
    if (capacity > keep_at_most) capacity = keep_at_most;

    CertificateText::Buffer data(static_cast<char*>(std::malloc(capacity)));
    if (data == nullptr) fail("read: out of memory");
    std::size_t stored = 0;
    std::size_t total = 0;  // bytes in the file, stored or not
    Utf8Validator utf8;
    static char discard[1 << 16];

    for (;;) {
        std::size_t got;
        if (stored < keep_at_most) {
            if (stored == capacity) {
                const std::size_t grown = capacity > keep_at_most / 2 ? keep_at_most : capacity * 2;
                char* bigger = static_cast<char*>(std::realloc(data.get(), grown));
                if (bigger == nullptr) fail("read: out of memory");
                (void)data.release();  // realloc has taken over the old block
                data.reset(bigger);
                capacity = grown;
            }
            got = read_some(fd, data.get() + stored, std::min(capacity - stored, read_piece));
            utf8.feed(reinterpret_cast<const unsigned char*>(data.get() + stored), got);
            stored += got;
        } else {
            got = read_some(fd, discard, sizeof discard);
            utf8.feed(reinterpret_cast<const unsigned char*>(discard), got);
        }
        if (got == 0) break;
        total += got;
    }
    CertificateText text(std::move(data), stored);
    if (!utf8.finish()) fail("read: stream did not contain valid UTF-8");
    if (total > limit) fail("too large");
    return text;
}

}  // namespace core
