#include "core/fail.hpp"

#include "core/checked.hpp"
#include "core/message.hpp"
#include "core/program_texts.hpp"

namespace core {

void fail(std::string_view message) { throw Rejection{std::string(message)}; }

void fail_overflow(std::string_view label) { fail(message(program_texts.overflow, {label})); }

void fail_abs_overflow() { fail(program_texts.abs_overflow); }

}  // namespace core
