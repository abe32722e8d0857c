// dovalin CERT: check a continuum certificate for the built-in 548-cell colouring.
#include "core/entry.hpp"
#include "dovalin/checker.hpp"
#include "dovalin/program_texts.hpp"

int main(int argc, char** argv) { return core::run_program(argc, argv, dovalin::texts, dovalin::verify); }
