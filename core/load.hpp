// Loading a certificate file whole, as validated UTF-8 text.
//
// `load_certificate` reads the named file to its end, or until it has given more than `limit`
// bytes, and returns its text, or rejects with
//   "read: <description> (os error N)"  when the operating system reports an error,
//   "read: out of memory"               when a text within the limit finds no memory,
//   "too large"                         when the file gives more than `limit` bytes,
//   "read: stream did not contain valid UTF-8"  for a text within the limit.
// More than the limit is "too large" at once, whatever those bytes are: reading stops as soon as
// more than `limit` bytes have come, so an endless device (/dev/zero) or a huge sparse file is
// answered at the cost of reading about limit bytes; a buffer that cannot be had does not stop the count, so "too
// large" never depends on the memory the machine grants.
// Within the limit the UTF-8 verdict covers the whole text and is given after its end, so a
// read error anywhere wins over bad UTF-8.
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
