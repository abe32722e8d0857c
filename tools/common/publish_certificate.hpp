// How a prover writes its certificate: nothing unverified ever stands at the destination.
#pragma once

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/entry.hpp"

namespace tools {

// Writes `text` to `destination` + ".partial", has the program's own entry (`verify`, the
// verdict `ketrane path` or `dovalin path` gives) check that file, and only on a PASS moves it
// to `destination`. Returns the PASS lines. Otherwise removes the partial file and throws
// std::runtime_error: "cannot write ...", "FAIL: <message>" or "cannot move ...".
inline std::string publish_certificate(const std::string& text, const std::string& destination,
                                       core::Verdict (*verify)(const char* path)) {
    const std::string partial = destination + ".partial";
    try {
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.close();
            if (!out) throw std::runtime_error("cannot write " + partial);
        }
        const core::Verdict verdict = verify(partial.c_str());
        if (!verdict.passed) throw std::runtime_error("FAIL: " + verdict.text);
        if (std::rename(partial.c_str(), destination.c_str()) != 0)
            throw std::runtime_error("cannot move the certificate to " + destination);
        return verdict.text;
    } catch (...) {
        std::remove(partial.c_str());
        throw;
    }
}

}  // namespace tools
