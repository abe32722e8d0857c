/*
 * Each rejection throws a Rejection holding its kind and either the message or an overflow label;
 * worded later turns an overflow into the program's own wording via texts.
 */
#include "core/fail.hpp"

#include "core/checked.hpp"
#include "core/message.hpp"

namespace core {

void fail(std::string_view message) { throw Rejection{Rejection::Kind::message, std::string(message)}; }

void fail_overflow(std::string_view label) { throw Rejection{Rejection::Kind::overflow, std::string(label)}; }

void fail_abs_overflow() { throw Rejection{Rejection::Kind::abs_overflow, {}}; }

std::string Rejection::worded(const ProgramTexts& texts) const {
    switch (kind) {
        case Kind::overflow: return message(texts.overflow, {text});
        case Kind::abs_overflow: return std::string(texts.abs_overflow);
        case Kind::message: break;
    }
    // A plain message needs no program texts and comes back exactly as it was thrown.
    return text;
}

}  // namespace core
