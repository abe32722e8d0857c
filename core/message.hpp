// Messages formatted from a template: each "{}" in the template is replaced, left to right,
// by the next value. Templates are written out whole where a check fails, so every message
// text appears verbatim in exactly one place of the source.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace core {

std::string message(std::string_view template_text, std::initializer_list<std::string_view> values);

}  // namespace core
