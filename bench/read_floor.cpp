// bench_read_floor FILE: the reading floor of a certificate.
//
// The least any verifier of a text certificate must do: read the whole file into one buffer
// sized from the length the file reports, and make one pass over it that counts the tokens
// separated by ASCII whitespace. Prints the token count (so the pass cannot be optimised away).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_read_floor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    const auto capacity = static_cast<std::size_t>(status.st_size) + 1;
    auto* const buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (buffer == nullptr) return 2;
    std::size_t size = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer + size, capacity - size);
        if (got < 0) {
            std::perror(argv[1]);
            return 2;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size == capacity) return 2;  // the file grew while being read
    }
    ::close(fd);

    // A token starts wherever a non-space byte follows a space (or the start of the text).
    std::uint64_t tokens = 0;
    bool previous_space = true;
    for (std::size_t at = 0; at < size; ++at) {
        const unsigned char byte = buffer[at];
        const bool space = byte == ' ' || (byte >= '\t' && byte <= '\r');
        tokens += static_cast<std::uint64_t>(previous_space && !space);
        previous_space = space;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(tokens));
    std::free(buffer);
    return 0;
}
