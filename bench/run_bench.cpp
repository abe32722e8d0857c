// bench_run DATADIR [RUNS [FILTER]]: times both verifiers against their floors, one table.
//
// For every certificate the verifier and the reading floor (bench_read_floor) run as child
// processes, alternately, after one warm-up run of each, RUNS times (default 7, at least 5).
// The figure is CPU time (user + system, from wait4), the least of the runs: on a shared machine
// it does not count the time spent waiting for a processor, and the least run is the one least
// disturbed by other jobs, so it is the most repeatable; the median CPU time and the median wall
// time are shown beside it. Peak resident memory is the child's own ru_maxrss, largest over the
// runs. FILTER keeps the rows whose name contains it.
//
// The floor of a row is the reading floor of the same file, plus the arithmetic floor where the
// verifier must multiply: the exact Gram matrix of a full-range lower-triangular factor
// (|entries| <= 10^12, 128-bit accumulation, symmetry used: L³/6 multiply-adds), measured here
// in this process, at L for ketrane's full path and twice at 274 for dovalin (two sectors).
//
// After the table, the reading-heavy L = 512 files (both layouts) are timed once more beside
// the split floor (bench_split_floor): the verifiers' own loading, then every token split off
// and converted as a numeral with their masks and conversion, and nothing checked. It shows how
// much of the reading floor a reader that handles one token at a time cannot avoid.
//
// Besides the table, DATADIR/results.csv gets one line per certificate for bench/plot.py.
#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
__extension__ typedef __int128 i128;

struct Run {
    double seconds;
    double cpu_seconds;  // user + system time of the child
    long peak_kib;
    std::string first_line;  // first line the child wrote (stderr before stdout), when captured
};

// Runs `program file` once; captures its output only when asked.
Run run_child(const std::string& program, const std::string& file, bool capture) {
    int pipe_fds[2] = {-1, -1};
    if (capture && ::pipe(pipe_fds) != 0) std::exit(2);
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
        const int sink = capture ? pipe_fds[1] : ::open("/dev/null", O_WRONLY);
        ::dup2(sink, 1);
        ::dup2(sink, 2);
        if (capture) ::close(pipe_fds[0]);
        ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string output;
    if (capture) {
        ::close(pipe_fds[1]);
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(got));
        ::close(pipe_fds[0]);
    }
    int status = 0;
    struct rusage usage;
    if (::wait4(pid, &status, 0, &usage) != pid) std::exit(2);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        std::fprintf(stderr, "bench_run: cannot run %s\n", program.c_str());
        std::exit(2);
    }
    const auto as_seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return {seconds, as_seconds(usage.ru_utime) + as_seconds(usage.ru_stime), usage.ru_maxrss,
            output.substr(0, output.find('\n'))};
}

double least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double process_cpu_seconds() {
    timespec now;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timing {
    double wall;       // median
    double cpu;        // median
    double cpu_least;
};

// The arithmetic floor at size n: P·Pᵀ of a random lower-triangular P, |entries| <= 10^12.
Timing arithmetic_floor(std::size_t n, int runs) {
    std::mt19937_64 engine(n);
    std::vector<std::int64_t> factor(n * n, 0);
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c <= r; ++c) {
            factor[r * n + c] = static_cast<std::int64_t>(engine() % 2000000000001ULL) - 1000000000000LL;
        }
    }
    std::vector<i128> gram(n * n, 0);
    std::vector<double> walls, cpus;
    i128 check = 0;
    for (int run = 0; run <= runs; ++run) {  // run 0 is the warm-up
        const Clock::time_point start = Clock::now();
        const double cpu_start = process_cpu_seconds();
        for (std::size_t a = 0; a < n; ++a) {
            const std::int64_t* row_a = &factor[a * n];
            for (std::size_t b = 0; b <= a; ++b) {
                const std::int64_t* row_b = &factor[b * n];
                i128 dot = 0;
                for (std::size_t m = 0; m <= b; ++m) dot += static_cast<i128>(row_a[m]) * row_b[m];
                gram[a * n + b] = dot;
                gram[b * n + a] = dot;
            }
        }
        const double cpu = process_cpu_seconds() - cpu_start;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        check += gram[n * n - 1];
        if (run > 0) {
            walls.push_back(wall);
            cpus.push_back(cpu);
        }
    }
    if (check == 42) std::puts("");  // keeps the products observable
    return {median(walls), median(cpus), least(cpus)};
}

enum class Floor { reading, reading_and_gram, reading_and_two_sectors };

struct Row {
    std::string label;
    std::string program;  // "ketrane" or "dovalin"
    std::string path;
    Floor floor;
    std::size_t size;     // L for the arithmetic floor
    double target;        // the ratio of least CPU times to reach, 0 when the row only informs
    std::string expected; // prefix of the first output line
};

// The L of a box-SOS certificate: the token after the first "L".
std::size_t size_of_certificate(const std::string& path) {
    std::ifstream in(path);
    std::string token;
    while (in >> token) {
        if (token == "L" && in >> token) return std::strtoull(token.c_str(), nullptr, 10);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: bench_run DATADIR [RUNS [FILTER]]\n");
        return 2;
    }
    const std::string data = argv[1], repo = PROJECT_DIR;
    const int runs = argc >= 3 ? std::max(5, std::atoi(argv[2])) : 7;
    const std::string filter = argc == 4 ? argv[3] : "";
    const std::string ketrane = KETRANE_PATH, dovalin = DOVALIN_PATH, floor = READ_FLOOR_PATH;
    const std::string split_floor = SPLIT_FLOOR_PATH;

    const std::string random_order_label = "full path L=512, random", sorted_order_label = "full path L=512, sorted";
    std::vector<Row> rows;
    const auto k = [&](const std::string& label, const std::string& name, Floor f, std::size_t l, double target,
                       const std::string& expected) {
        rows.push_back({label, "ketrane", data + "/" + name, f, l, target, expected});
    };
    k("reading-heavy L=512", "ketrane-read-L512.txt", Floor::reading, 512, 0.6, "FAIL: sum ");
    k("hand-written layout L=512", "ketrane-hand-L512.txt", Floor::reading, 512, 0.6, "FAIL: sum ");
    const bool passing = fs::exists(data + "/ketrane-pass-random-L512.txt");
    if (passing) {
        k(random_order_label, "ketrane-pass-random-L512.txt", Floor::reading_and_gram, 512, 1.0, "PASS: ");
        k(sorted_order_label, "ketrane-pass-sorted-L512.txt", Floor::reading_and_gram, 512, 0, "PASS: ");
    }
    k("full path L=512, zero P", "ketrane-full-L512.txt", Floor::reading_and_gram, 512, passing ? 0 : 1.0,
      "FAIL: wrong delta bound");
    k("full path L=512, full P", "ketrane-fullP-L512.txt", Floor::reading_and_gram, 512, passing ? 0 : 1.0,
      "FAIL: wrong delta bound");
    for (const std::size_t l : {std::size_t{64}, std::size_t{128}, std::size_t{256}}) {
        k("reading-heavy L=" + std::to_string(l), "ketrane-read-L" + std::to_string(l) + ".txt", Floor::reading, l, 0,
          "FAIL: sum ");
    }
    for (const std::size_t l : {std::size_t{64}, std::size_t{128}, std::size_t{256}}) {
        k("full path L=" + std::to_string(l) + ", zero P", "ketrane-full-L" + std::to_string(l) + ".txt",
          Floor::reading_and_gram, l, 0, "FAIL: wrong delta bound");
    }
    for (const char* size : {"1MB", "10MB", "100MB"}) {
        k(std::string("aligned records L=64, ") + size, std::string("ketrane-size-") + size + ".txt", Floor::reading,
          64, 0, "FAIL: sum ");
    }
    // The shipped certificates, and those shipped compressed, which run.sh unpacks into DATADIR/shipped.
    std::vector<fs::path> shipped;
    for (const std::string& folder : {repo + "/certificates/ketrane", data + "/shipped"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".txt") shipped.push_back(entry.path());
        }
    }
    std::sort(shipped.begin(), shipped.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& path : shipped) {
        const std::size_t size = size_of_certificate(path.string());
        if (size < 2 || size > 512) continue;
        rows.push_back({"shipped " + path.filename().string(), "ketrane", path.string(), Floor::reading_and_gram, size,
                        0, "PASS: "});
    }
    rows.push_back({"all-zero certificate", "dovalin", data + "/dovalin-zero.txt", Floor::reading_and_two_sectors, 274,
                    1.2, "FAIL: "});
    rows.push_back({"shipped candidate.txt", "dovalin", repo + "/certificates/dovalin/candidate.txt",
                    Floor::reading_and_two_sectors, 274, 1.2, "PASS: "});

    std::erase_if(rows, [&](const Row& row) { return row.label.find(filter) == std::string::npos; });
    std::map<std::size_t, Timing> gram_floor;
    for (const Row& row : rows) {
        if (row.floor != Floor::reading) gram_floor[row.size] = {};
    }
    std::printf("Arithmetic floor (P·Pᵀ, L³/6 int64×int64→int128 multiply-adds, %d runs):\n", runs);
    for (auto& [size, timing] : gram_floor) {
        timing = arithmetic_floor(size, runs);
        const double operations = static_cast<double>(size * (size + 1) * (size + 2) / 6);
        std::printf("  L=%-4zu %9.2f ms CPU least %9.2f ms CPU median %9.2f ms wall median  %6.2f ns per multiply-add "
                    "(CPU least)\n",
                    size, timing.cpu_least * 1e3, timing.cpu * 1e3, timing.wall * 1e3,
                    timing.cpu_least * 1e9 / operations);
    }
    std::printf("\n");

    std::printf("%-28s %-7s %6s | %8s %8s %6s | %8s %8s %6s | %8s %8s %6s %5s | %7s %5s %5s %8s  %s\n",
                "certificate", "program", "MB", "cpu min", "floor", "ratio", "cpu med", "floor", "ratio", "wall med",
                "floor", "ratio", "sprd", "RSS MiB", "limit", "rss", "figure", "first line");
    int unexpected = 0, missed = 0;
    // One line per certificate for bench/plot.py: times in ms, the read floor apart from the arithmetic floor.
    const std::string results_path = data + "/results.csv";
    std::FILE* results = std::fopen(results_path.c_str(), "w");
    if (results == nullptr) return 2;
    std::fprintf(results, "label,program,bytes,wall_ms,read_floor_ms,arithmetic_floor_ms,cpu_ms,peak_mib,"
                          "cpu_least_ms,read_floor_cpu_least_ms,arithmetic_floor_cpu_least_ms\n");
    for (const Row& row : rows) {
        if (!fs::exists(row.path)) {
            std::printf("%-28s missing: %s\n", row.label.c_str(), row.path.c_str());
            ++unexpected;
            continue;
        }
        const std::string& program = row.program == "ketrane" ? ketrane : dovalin;
        const double bytes = static_cast<double>(fs::file_size(row.path));
        run_child(floor, row.path, false);
        const Run first = run_child(program, row.path, true);
        std::vector<double> verifier_times, floor_times, verifier_cpu, floor_cpu;
        long peak_kib = first.peak_kib;
        for (int run = 0; run < runs; ++run) {
            const Run floor_run = run_child(floor, row.path, false);
            floor_times.push_back(floor_run.seconds);
            floor_cpu.push_back(floor_run.cpu_seconds);
            const Run timed = run_child(program, row.path, false);
            verifier_times.push_back(timed.seconds);
            verifier_cpu.push_back(timed.cpu_seconds);
            peak_kib = std::max(peak_kib, timed.peak_kib);
        }
        Timing arithmetic{0, 0, 0};
        if (row.floor != Floor::reading) {
            const double times = row.floor == Floor::reading_and_gram ? 1 : 2;
            const Timing& one = gram_floor[row.size];
            arithmetic = {times * one.wall, times * one.cpu, times * one.cpu_least};
        }
        const double time = median(verifier_times), floor_time = median(floor_times) + arithmetic.wall;
        // The spread of the verifier's wall times: (slowest - fastest) / median.
        const double spread =
            (*std::max_element(verifier_times.begin(), verifier_times.end()) -
             *std::min_element(verifier_times.begin(), verifier_times.end())) / time;
        const double cpu_least = least(verifier_cpu), floor_cpu_least = least(floor_cpu) + arithmetic.cpu_least;
        const double cpu = median(verifier_cpu), floor_cpu_time = median(floor_cpu) + arithmetic.cpu;
        const double ratio = cpu_least / floor_cpu_least;
        const double peak_mib = static_cast<double>(peak_kib) / 1024;
        const double limit_mib = 1.3 * bytes / (1024 * 1024) + 32;
        const bool rss_ok = peak_mib <= limit_mib;
        const bool as_expected = first.first_line.rfind(row.expected, 0) == 0;
        std::string figure = "-";
        if (row.target > 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%s%.1f", ratio <= row.target ? "<=" : "MISS", row.target);
            figure = text;
            if (ratio > row.target) ++missed;
        }
        if (!rss_ok) ++missed;
        if (!as_expected) ++unexpected;
        std::printf("%-28s %-7s %6.2f | %8.1f %8.1f %6.2f | %8.1f %8.1f %6.2f | %8.1f %8.1f %6.2f %4.0f%% | %7.1f %5.0f "
                    "%5s %8s  %s%.44s\n",
                    row.label.c_str(), row.program.c_str(), bytes / 1e6, cpu_least * 1e3, floor_cpu_least * 1e3, ratio,
                    cpu * 1e3, floor_cpu_time * 1e3, cpu / floor_cpu_time, time * 1e3, floor_time * 1e3,
                    time / floor_time, spread * 100, peak_mib, limit_mib, rss_ok ? "ok" : "OVER", figure.c_str(),
                    as_expected ? "" : "UNEXPECTED ", first.first_line.c_str());
        std::fflush(stdout);
        std::fprintf(results, "\"%s\",%s,%.0f,%.3f,%.3f,%.3f,%.3f,%.1f,%.3f,%.3f,%.3f\n", row.label.c_str(),
                     row.program.c_str(), bytes, time * 1e3, median(floor_times) * 1e3, arithmetic.wall * 1e3, cpu * 1e3,
                     peak_mib, cpu_least * 1e3, least(floor_cpu) * 1e3, arithmetic.cpu_least * 1e3);
    }
    std::fclose(results);
    // Random against sorted order: the two files run alternately, so that a change in the
    // machine's load during the table cannot pass for a difference between them.
    const auto in_table = [&](const std::string& label) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return row.label == label; });
    };
    if (in_table(random_order_label) && in_table(sorted_order_label)) {
        const std::string random_path = data + "/ketrane-pass-random-L512.txt";
        const std::string sorted_path = data + "/ketrane-pass-sorted-L512.txt";
        std::vector<double> random_walls, sorted_walls, random_cpu, sorted_cpu;
        for (int run = 0; run < runs; ++run) {
            const Run random_run = run_child(ketrane, random_path, false);
            const Run sorted_run = run_child(ketrane, sorted_path, false);
            random_walls.push_back(random_run.seconds);
            random_cpu.push_back(random_run.cpu_seconds);
            sorted_walls.push_back(sorted_run.seconds);
            sorted_cpu.push_back(sorted_run.cpu_seconds);
        }
        const double order_ratio = least(random_cpu) / least(sorted_cpu);
        std::printf("\nrecords in random order / the same records sorted, run alternately (%d runs): CPU least %.1f / "
                    "%.1f ms = %.2f (%s1.10), CPU median %.1f / %.1f ms = %.2f, wall median %.1f / %.1f ms = %.2f\n",
                    runs, least(random_cpu) * 1e3, least(sorted_cpu) * 1e3, order_ratio, order_ratio <= 1.10 ? "<=" : "MISS ",
                    median(random_cpu) * 1e3, median(sorted_cpu) * 1e3, median(random_cpu) / median(sorted_cpu),
                    median(random_walls) * 1e3, median(sorted_walls) * 1e3, median(random_walls) / median(sorted_walls));
        if (order_ratio > 1.10) ++missed;
    }
    // The split floor beside the reading floor and ketrane, the three run alternately.
    bool split_header = false;
    for (const Row& row : rows) {
        if (row.floor != Floor::reading || row.target == 0 || !fs::exists(row.path)) continue;
        if (!split_header) {
            std::printf("\nsplit floor = load as the verifiers do, split at ASCII whitespace, convert every token; no check,"
                        " no record (%d runs, CPU least)\n", runs);
            split_header = true;
        }
        std::vector<double> split_cpu, read_cpu, verifier_cpu;
        for (int run = 0; run < runs; ++run) {
            split_cpu.push_back(run_child(split_floor, row.path, false).cpu_seconds);
            read_cpu.push_back(run_child(floor, row.path, false).cpu_seconds);
            verifier_cpu.push_back(run_child(ketrane, row.path, false).cpu_seconds);
        }
        const double split = least(split_cpu), read = least(read_cpu), verifier = least(verifier_cpu);
        std::printf("  %-28s split floor %6.1f ms = %.2f x reading floor %6.1f ms; ketrane %6.1f ms = %.2f x split floor\n",
                    row.label.c_str(), split * 1e3, split / read, read * 1e3, verifier * 1e3, verifier / split);
    }
    std::printf("\nfloor = reading floor of the same file (read whole + count tokens)%s\n",
                ", + arithmetic floor at L (ketrane full path), + 2 x floor at 274 (dovalin)");
    std::printf("ratio = verifier / floor: CPU time (user + system) least of the runs (the figure), CPU time median,"
                " wall time median; sprd = (slowest - fastest) / median of the verifier's wall times\n");
    std::printf("limit = 1.3 x file size + 32 MiB; figures missed: %d; unexpected outcomes: %d\n", missed, unexpected);
    return unexpected == 0 ? 0 : 1;
}
