// ketrane CERT: check a box-SOS certificate for a lower bound on delta_3.
#include "core/entry.hpp"
#include "ketrane/checker.hpp"
#include "ketrane/program_texts.hpp"

int main(int argc, char** argv) { return core::run_program(argc, argv, ketrane::texts, ketrane::verify); }
