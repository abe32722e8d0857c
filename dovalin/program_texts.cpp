/*
 * Binds the core's shared program_texts reference to core::dovalin_texts.
 */
#include "core/program_texts.hpp"

const core::ProgramTexts& core::program_texts = core::dovalin_texts;
