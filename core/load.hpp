// Loading a certificate file whole, as validated UTF-8 text.
//
// `load_certificate` reads the named file to its end and returns its text, or rejects with
//   "read: <description> (os error N)"  when the operating system reports an error,
//   "read: out of memory"               when the buffer cannot be obtained,
//   "read: stream did not contain valid UTF-8",
//   "too large"                         when the text is longer than `limit` bytes.
// The UTF-8 verdict covers the whole file and is given only after the file has been read to
// its end, so a read error anywhere wins over bad UTF-8, and bad UTF-8 over the size.
//
// At most limit + 1 bytes are ever kept: the size limit exists to cap the memory a run spends
// on its input, so the rest of an oversized file is read and validated without being stored.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace core {

class CertificateText {
public:
    // Gives the buffer back the way it was obtained: `mapped_length` bytes of an anonymous
    // mapping, or from malloc when it is 0.
    struct Release {
        std::size_t mapped_length = 0;
        void operator()(char* p) const;
    };
    using Buffer = std::unique_ptr<char, Release>;

    CertificateText(Buffer data, std::size_t size) : data_(std::move(data)), size_(size) {}
    std::string_view view() const { return {data_.get(), size_}; }

private:
    Buffer data_;
    std::size_t size_;
};

CertificateText load_certificate(const char* path, std::size_t limit);

// "<description> (os error N)": how every message names an error the operating system reported.
std::string os_error_text(int error_number);

}  // namespace core
