/*
 * Runs built programs as child processes with their standard streams sent to files, and writes
 * test fixtures, all inside one temporary folder per process. temporary_folder creates that folder
 * on its first call, under TMPDIR or /tmp, and registers its removal at exit. write_temporary_file
 * and run_program both build their paths from it. run_program gives each run its own numbered
 * stem, waits for the child, then reads the captured files back.
 */
#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// Passed to posix_spawn so the child inherits the test's whole environment.
extern char** environ;

namespace testing_support {

namespace {

// Reads in binary mode so the bytes compared are exactly those written; a file that cannot be
// opened gives an empty string, not an error.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string temporary_folder() {
    const char* from_environment = std::getenv("TMPDIR");
    std::string base = from_environment != nullptr ? from_environment : "/tmp";
    // Kept for the life of the process: only the first call creates a folder, and later calls
    // ignore TMPDIR.
    static std::string folder;
    if (folder.empty()) {
        std::string pattern = base + "/delta3-test-XXXXXX";
        // mkdtemp replaces the six X's in place, so pattern holds the folder's real name
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        // Some fixtures are 100 MB: leave nothing behind.
        std::atexit([] { std::filesystem::remove_all(folder); });
    }
    return folder;
}

}  // namespace

std::string write_temporary_file(const std::string& name, const std::string& contents) {
    const std::string path = temporary_folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& standard_output_path) {
    // Numbers the runs run0, run1, … so the captures of successive runs never overwrite each
    // other; the files stay until the folder is removed at exit.
    static int serial = 0;
    const std::string stem = temporary_folder() + "/run" + std::to_string(serial++);
    // When a path such as /dev/full is given, standard output goes there and is not read back, so
    // standard_output stays empty.
    const std::string out_path = standard_output_path.empty() ? stem + ".out" : standard_output_path;
    const std::string err_path = stem + ".err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input from /dev/null gives the child an immediate end of file rather than the
    // test's own input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child;
    // argv[0] is the program string itself; posix_spawn does no PATH search, so program must be a
    // path.
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);

    ProgramResult result;
    if (standard_output_path.empty()) result.standard_output = read_whole(out_path);
    result.standard_error = read_whole(err_path);
    // A child ended by a signal reports -1.
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testing_support
