/*
 * Builds a message by filling each "{}" of a template, left to right, with the next value, into
 * one string reserved at the template plus all value lengths.
 */
#include "core/message.hpp"

namespace core {

std::string message(std::string_view template_text, std::initializer_list<std::string_view> values) {
    // Sized once, so that building a message allocates once.
    std::size_t size = template_text.size();
    for (const std::string_view value : values) size += value.size();
    std::string out;
    out.reserve(size);
    auto next_value = values.begin();
    std::size_t start = 0;
    for (;;) {
        const std::size_t hole = template_text.find("{}", start);
        // Surplus "{}" holes stay in the text verbatim; surplus values are dropped.
        if (hole == std::string_view::npos || next_value == values.end()) break;
        out.append(template_text.substr(start, hole - start));
        out.append(*next_value++);
        // The search runs over the template only, so a value containing "{}" is never filled.
        start = hole + 2;
    }
    out.append(template_text.substr(start));
    return out;
}

}  // namespace core
