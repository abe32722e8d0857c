// bench_generate OUTDIR [PASSING_L512]: writes the benchmark certificates into OUTDIR.
//
// Every file is a function of a fixed seed, so two runs write the same bytes. The shapes:
//
//   ketrane-read-L{64,128,256,512}   2000000 triangle records with 15-digit multipliers and a
//                                    full factor of 13-digit entries; everything is valid and
//                                    read, and the run is rejected at the multiplier sum.
//   ketrane-full-L{64,128,256,512}   diagonal multipliers large enough that R²·H dominates every
//                                    row with an all-zero factor, correct multiplier-sum and q
//                                    claims, plus 2000000 triangle records of multiplier 0: every
//                                    check runs and the run is rejected only at the delta bound.
//   ketrane-fullP-L512               the same with a full-range random factor (|entry| <= 10^12)
//                                    that the diagonal still dominates: real numerals, same path.
//   ketrane-pass-{random,sorted}-L512
//                                    only when PASSING_L512 is given: that certificate with
//                                    extra records of multiplier 0 (indices uniform at random)
//                                    up to the largest accepted count, 2000000, all records in
//                                    random order, and the same records sorted by (i, j, k);
//                                    both still pass: a zero multiplier changes nothing, and
//                                    the order of the records changes neither H nor the sum.
//   ketrane-hand-L512                the reading-heavy L = 512 content as a person might lay it
//                                    out: CRLF line ends, tabs and runs of spaces between
//                                    fields, numerals with leading zeros and plus signs.
//   ketrane-size-{1,10,100}MB        the reading-heavy shape at L = 64 with its records in
//                                    aligned columns of 49 bytes; only the record count differs,
//                                    so time per byte shows whether the cost is linear in size.
//   dovalin-zero                     a complete continuum certificate whose values are all 0.
//
// Random numbers come from std::mt19937_64, whose output the standard fixes bit for bit; the
// mapping to ranges is done here (a standard distribution may differ between libraries).
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t seed = 20240611;
constexpr std::uint64_t record_count = 2000000;

class Random {
public:
    explicit Random(std::uint64_t salt) : engine_(seed ^ (salt * 0x9E3779B97F4A7C15ULL)) {}
    // Uniform in lo..hi (inclusive); the bias of the modulo is irrelevant here.
    std::uint64_t in(std::uint64_t lo, std::uint64_t hi) { return lo + engine_() % (hi - lo + 1); }

private:
    std::mt19937_64 engine_;
};

// Buffered output to one file; aborts the generator if the file cannot be written.
class Output {
public:
    explicit Output(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
        if (file_ == nullptr) die("cannot open");
        buffer_.reserve(1 << 20);
    }
    ~Output() {
        flush();
        if (std::fclose(file_) != 0) die("cannot close");
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& text(const char* s) {
        buffer_ += s;
        if (buffer_.size() > (1 << 20)) flush();
        return *this;
    }
    Output& line(const char* s) {
        buffer_ += s;
        buffer_ += '\n';
        return *this;
    }
    // printf-style, for one short piece.
    template <typename... Args>
    Output& format(const char* spec, Args... args) {
        char piece[256];
        const int length = std::snprintf(piece, sizeof piece, spec, args...);
        buffer_.append(piece, static_cast<std::size_t>(length));
        if (buffer_.size() > (1 << 20)) flush();
        return *this;
    }
    Output& number(std::uint64_t value) { return format("%" PRIu64, value); }

private:
    void flush() {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
            die("cannot write");
        }
        buffer_.clear();
    }
    [[noreturn]] void die(const char* what) const {
        std::fprintf(stderr, "bench_generate: %s %s\n", what, path_.c_str());
        std::exit(2);
    }

    std::string path_;
    std::FILE* file_;
    std::string buffer_;
};

void header(Output& out, std::uint64_t size, std::uint64_t denom, std::uint64_t scale) {
    out.line("AP_KETRANE_V1").format("L %" PRIu64 "\ndenom %" PRIu64 "\nfactor_scale %" PRIu64 "\n",
                                      size, denom, scale);
}

// Three distinct sorted indices below `size`.
void triple(Random& random, std::uint64_t size, std::uint64_t& i, std::uint64_t& j, std::uint64_t& k) {
    do {
        i = random.in(0, size - 1);
        j = random.in(0, size - 1);
        k = random.in(0, size - 1);
    } while (i == j || j == k || i == k);
    if (i > j) std::swap(i, j);
    if (j > k) std::swap(j, k);
    if (i > j) std::swap(i, j);
}

enum class RecordStyle { compact_15_digits, zero_multiplier, aligned_49_bytes };

// The hand-written layout: every separator is one of a few runs of spaces and tabs, every
// line ends in CR LF, and a numeral may carry leading zeros (up to 3) or a plus sign.
class HandLayout {
public:
    explicit HandLayout(Random& random) : random_(random) {}
    const char* gap() {
        static const char* const gaps[] = {" ", "  ", "\t", " \t", "    ", "\t\t", " "};
        return gaps[random_.in(0, 6)];
    }
    std::string numeral(std::uint64_t magnitude, bool negative) {
        std::string text = negative ? "-" : (random_.in(0, 3) == 0 ? "+" : "");
        text.append(random_.in(0, 3) == 0 ? random_.in(1, 3) : 0, '0');
        return text + std::to_string(magnitude);
    }

private:
    Random& random_;
};

__extension__ typedef unsigned __int128 u128;

std::string decimal(u128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// Writes `count` valid records and returns the sum of their multipliers.
u128 records(Output& out, Random& random, std::uint64_t size, std::uint64_t count, RecordStyle style) {
    out.format("triangles %" PRIu64 "\n", count);
    u128 sum = 0;
    for (std::uint64_t t = 0; t < count; ++t) {
        std::uint64_t i, j, k;
        triple(random, size, i, j, k);
        const std::uint64_t type = random.in(0, 3);
        switch (style) {
            case RecordStyle::compact_15_digits: {
                const std::uint64_t lambda = random.in(100000000000000, 999999999999999);
                sum += lambda;
                out.format("%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", type, i, j, k, lambda);
                break;
            }
            case RecordStyle::zero_multiplier:
                out.format("%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 " 0\n", type, i, j, k);
                break;
            case RecordStyle::aligned_49_bytes: {
                const std::uint64_t lambda = random.in(100000000000000, 999999999999999);
                sum += lambda;
                out.format("%" PRIu64 " %5" PRIu64 " %5" PRIu64 " %5" PRIu64 " %28" PRIu64 "\n", type, i, j, k, lambda);
                break;
            }
        }
    }
    return sum;
}

enum class FactorStyle { zero, full_range };

// The factor, one row per line; full-range entries are 13-digit values of either sign.
void factor(Output& out, Random& random, std::uint64_t size, FactorStyle style) {
    out.line("factor");
    for (std::uint64_t r = 0; r < size; ++r) {
        for (std::uint64_t c = 0; c <= r; ++c) {
            if (c != 0) out.text(" ");
            if (style == FactorStyle::zero) {
                out.text("0");
            } else {
                const std::uint64_t magnitude = random.in(1000000000000, 9999999999999) / 10 + 1;  // <= 10^12
                out.format(random.in(0, 1) != 0 ? "-%" PRIu64 : "%" PRIu64, magnitude);
            }
        }
        out.text("\n");
    }
}

// The reading-heavy content at L = 512 in the hand-written layout.
void hand_written(const std::string& path, std::uint64_t size, std::uint64_t count) {
    Output out(path);
    Random random(size * 19 + count);
    HandLayout hand(random);
    out.text("AP_KETRANE_V1\r\nL").text(hand.gap()).text(hand.numeral(size, false).c_str()).text("\r\n");
    out.text("denom").text(hand.gap()).text(hand.numeral(1000000, false).c_str()).text("\r\n");
    out.text("factor_scale").text(hand.gap()).text(hand.numeral(1000000000, false).c_str()).text("\r\n");
    out.text("diag");
    u128 sum = 0;
    for (std::uint64_t k = 0; k < size; ++k) {
        const std::uint64_t value = random.in(100000000000000, 999999999999999);
        sum += value;
        out.text(k % 8 == 0 ? "\r\n  " : hand.gap()).text(hand.numeral(value, false).c_str());
    }
    out.text("\r\ntriangles").text(hand.gap()).text(hand.numeral(count, false).c_str()).text("\r\n");
    for (std::uint64_t t = 0; t < count; ++t) {
        std::uint64_t i, j, k;
        triple(random, size, i, j, k);
        const std::uint64_t lambda = random.in(100000000000000, 999999999999999);
        sum += lambda;
        out.text(hand.numeral(random.in(0, 3), false).c_str());
        for (const std::uint64_t index : {i, j, k}) out.text(hand.gap()).text(hand.numeral(index, false).c_str());
        out.text(hand.gap()).text(hand.numeral(lambda, false).c_str()).text("\r\n");
    }
    out.text("factor\r\n");
    for (std::uint64_t r = 0; r < size; ++r) {
        for (std::uint64_t c = 0; c <= r; ++c) {
            const std::uint64_t magnitude = random.in(1000000000000, 9999999999999) / 10 + 1;  // <= 10^12
            if (c != 0) out.text(hand.gap());
            out.text(hand.numeral(magnitude, random.in(0, 1) != 0).c_str());
        }
        out.text("\r\n");
    }
    out.text("claimed_multiplier_sum").text(hand.gap()).text(decimal(sum + 1).c_str()).text("\r\n");
    out.text("claimed_q_bound 0 1\r\nclaimed_delta_bound 1 1\r\n");
}

// Rejected at the multiplier sum: every value is valid, the claimed sum is one too many.
void reading_heavy(const std::string& path, std::uint64_t size, std::uint64_t count, RecordStyle style) {
    Output out(path);
    Random random(size * 7 + count + static_cast<std::uint64_t>(style));
    header(out, size, 1000000, 1000000000);
    out.text("diag");
    u128 sum = 0;
    for (std::uint64_t k = 0; k < size; ++k) {
        const std::uint64_t value = random.in(100000000000000, 999999999999999);
        sum += value;
        out.format(" %" PRIu64, value);
    }
    out.text("\n");
    sum += records(out, random, size, count, style);
    factor(out, random, size, FactorStyle::full_range);
    out.text("claimed_multiplier_sum ").line(decimal(sum + 1).c_str());
    out.line("claimed_q_bound 0 1").line("claimed_delta_bound 1 1");
}

std::uint64_t gcd(std::uint64_t x, std::uint64_t y) {
    while (y != 0) {
        const std::uint64_t r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// Every check runs; only the delta bound fails, because the diagonal multipliers (about
// 5·10^14 each) make N = D·L² − 2D·L − 2S negative. With D = 1 and R = 10^9 the diagonal
// residual R²·(4D + 2·diag) >= 2·10^32 dominates its row: the pattern adds at most 2D·768·R²
// and a factor of entries <= 10^12 at most 2D·512·512·10^24 ≈ 5.3·10^29.
void full_path(const std::string& path, std::uint64_t size, FactorStyle style) {
    Output out(path);
    Random random(size * 13 + (style == FactorStyle::zero ? 1 : 2));
    const std::uint64_t denom = 1;
    header(out, size, denom, 1000000000);
    out.text("diag");
    std::uint64_t sum = 0;
    for (std::uint64_t k = 0; k < size; ++k) {
        const std::uint64_t value = random.in(100000000000000, 999999999999999);
        sum += value;
        out.format(" %" PRIu64, value);
    }
    out.text("\n");
    records(out, random, size, record_count, RecordStyle::zero_multiplier);
    factor(out, random, size, style);
    const std::uint64_t g = gcd(sum, denom);
    out.format("claimed_multiplier_sum %" PRIu64 "\n", sum);
    out.format("claimed_q_bound -%" PRIu64 " %" PRIu64 "\n", sum / g, denom / g);
    out.line("claimed_delta_bound 1 1");
}

// A passing certificate with extra records of multiplier 0 after its own, `record_count` in
// all, written twice: records shuffled, and records sorted by (i, j, k, type, lambda).
void passing_with_records(const std::string& random_path, const std::string& sorted_path, const std::string& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "bench_generate: cannot read %s\n", source.c_str());
        std::exit(2);
    }
    std::vector<std::string> tokens{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    std::uint64_t size = 0;
    std::size_t count_at = 0;
    for (std::size_t t = 0; t + 1 < tokens.size(); ++t) {
        if (tokens[t] == "L" && size == 0) size = std::strtoull(tokens[t + 1].c_str(), nullptr, 10);
        if (tokens[t] == "triangles") {
            count_at = t + 1;
            break;
        }
    }
    if (size == 0 || count_at == 0) {
        std::fprintf(stderr, "bench_generate: %s is not a box-SOS certificate\n", source.c_str());
        std::exit(2);
    }
    struct Record {
        std::uint64_t i, j, k, type;
        std::string lambda;
    };
    const std::uint64_t own = std::strtoull(tokens[count_at].c_str(), nullptr, 10);
    const std::uint64_t extra = own < record_count ? record_count - own : 0;
    std::vector<Record> all;
    all.reserve(own + extra);
    std::size_t t = count_at + 1;
    const auto index = [&](std::size_t at) { return std::strtoull(tokens[at].c_str(), nullptr, 10); };
    for (std::uint64_t r = 0; r < own; ++r, t += 5) {
        all.push_back({index(t + 1), index(t + 2), index(t + 3), index(t), tokens[t + 4]});
    }
    Random random(size * 17);
    for (std::uint64_t r = 0; r < extra; ++r) {
        std::uint64_t i, j, k;
        triple(random, size, i, j, k);
        all.push_back({i, j, k, random.in(0, 3), "0"});
    }
    // Fisher-Yates with the generator's own ranges, so the order is the same on every library.
    for (std::size_t r = all.size(); r > 1; --r) std::swap(all[r - 1], all[random.in(0, r - 1)]);
    const std::size_t after_records = t;
    const auto write = [&](const std::string& path) {
        Output out(path);
        for (std::size_t u = 0; u < count_at; ++u) out.text(tokens[u].c_str()).text(u % 16 == 15 ? "\n" : " ");
        out.format("%" PRIu64 "\n", own + extra);
        for (const Record& record : all) {
            out.format("%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRIu64 " %s\n", record.type, record.i, record.j,
                       record.k, record.lambda.c_str());
        }
        for (std::size_t u = after_records; u < tokens.size(); ++u) {
            out.text(tokens[u].c_str()).text(u % 16 == 15 ? "\n" : " ");
        }
        out.text("\n");
    };
    write(random_path);
    std::sort(all.begin(), all.end(), [](const Record& a, const Record& b) {
        return std::tie(a.i, a.j, a.k, a.type, a.lambda) < std::tie(b.i, b.j, b.k, b.type, b.lambda);
    });
    write(sorted_path);
}

void dovalin_zero(const std::string& path) {
    Output out(path);
    out.line("AP_DOVALIN_V1").line("L 548").line("denom 1").line("factor_scale 1");
    const auto table = [&](const char* keyword, std::uint64_t rows, bool triangle) {
        out.line(keyword);
        for (std::uint64_t r = 0; r < rows; ++r) {
            const std::uint64_t length = triangle ? r + 1 : 274;
            for (std::uint64_t c = 0; c < length; ++c) out.text(c == 0 ? "0" : " 0");
            out.text("\n");
        }
    };
    table("U", 274, false);
    table("V", 274, false);
    table("NA", 274, true);
    table("NB", 274, true);
    table("eta", 1, false);
    table("factor_sym", 274, true);
    table("factor_anti", 274, true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_generate OUTDIR [PASSING_L512_CERT]\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    for (const std::uint64_t size : {std::uint64_t{64}, std::uint64_t{128}, std::uint64_t{256}, std::uint64_t{512}}) {
        const std::string l = std::to_string(size);
        reading_heavy(dir + "ketrane-read-L" + l + ".txt", size, record_count, RecordStyle::compact_15_digits);
        full_path(dir + "ketrane-full-L" + l + ".txt", size, FactorStyle::zero);
    }
    full_path(dir + "ketrane-fullP-L512.txt", 512, FactorStyle::full_range);
    hand_written(dir + "ketrane-hand-L512.txt", 512, record_count);
    if (argc == 3) {
        passing_with_records(dir + "ketrane-pass-random-L512.txt", dir + "ketrane-pass-sorted-L512.txt", argv[2]);
    }
    // 49-byte records after a header and factor of about 31 kB: 1, 10 and just under 100 MB
    // (the largest accepted text is 100000000 bytes).
    const std::pair<const char*, std::uint64_t> sizes[] = {{"1MB", 19700}, {"10MB", 203500}, {"100MB", 2000000}};
    for (const auto& [name, count] : sizes) {
        reading_heavy(dir + "ketrane-size-" + name + ".txt", 64, count, RecordStyle::aligned_49_bytes);
    }
    dovalin_zero(dir + "dovalin-zero.txt");
    return 0;
}
