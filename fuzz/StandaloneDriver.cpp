// Runs a libFuzzer-style harness where libFuzzer is not available (GCC builds): every file of the
// seed folders once, then random mutations of them until the time or run budget is spent. A crash or
// sanitizer report ends the process like it would under libFuzzer; a clean end prints one line.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Loads every input into memory, replays each one through the harness, then repeats a cycle of
// copying a seed, stacking one to four mutations on the copy and running it. The harness's return
// value is ignored, so a finding shows only as a process that ends before the closing line is
// printed. The generator starts from a constant, so the same inputs in the same order give the
// same sequence of mutations; the budgets only decide how far along it the run gets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty input rather than an error, and is still run as a
// seed.
Input ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One of the byte-level changes AFL and libFuzzer start with: flips, interesting values, inserted
// and erased runs, and splices with another seed.
void Mutate(Input& input, const std::vector<Input>& seeds, std::mt19937_64& random) {
    constexpr std::size_t kMaxSize = 64 * 1024;
    // Index in 0..n-1. An n of 0 counts as 1, which avoids a modulo by zero but returns 0, so
    // callers check for an empty container before indexing with it.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n == 0 ? 1 : n)); };
    static const std::uint8_t interesting[] = {0,   1,   0x7f, 0x80, 0xff, '"', '{',
                                               '}', '[', ']',  ',',  ':',  '-', '9'};
    switch (random() % 6) {
    case 0:
        if (!input.empty()) {
            input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        break;
    case 1:
        if (!input.empty()) {
            input[pick(input.size())] = interesting[pick(std::size(interesting))];
        }
        break;
    case 2:
        if (input.size() < kMaxSize) {
            // The position may equal the size, which appends, so this also works on an empty
            // input. One byte value is repeated 1 to 8 times.
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)), 1 + pick(8),
                         interesting[pick(std::size(interesting))]);
        }
        break;
    case 3:
        if (!input.empty()) {
            const std::size_t at = pick(input.size());
            // Clamps the run to the bytes left: with 10 bytes, a start at 8 and a wanted length of
            // 5, only 2 are erased.
            const std::size_t count = std::min(input.size() - at, 1 + pick(16));
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                        input.begin() + static_cast<std::ptrdiff_t>(at + count));
        }
        break;
    case 4:
        if (!input.empty()) {
            const std::size_t at = pick(input.size());
            const std::size_t count = std::min(input.size() - at, 1 + pick(32));
            if (input.size() + count < kMaxSize) {
                // The run is copied out first because a vector must not insert a range of its own
                // elements.
                const Input run(input.begin() + static_cast<std::ptrdiff_t>(at),
                                input.begin() + static_cast<std::ptrdiff_t>(at + count));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)), run.begin(),
                             run.end());
            }
        }
        break;
    default:
        if (!seeds.empty()) {
            const Input& other = seeds[pick(seeds.size())];
            // Keeps a prefix and appends a tail of the other seed: keeping 2 bytes and taking a
            // 5-byte seed from index 3 gives 4 bytes. Either part may be empty.
            const std::size_t keep = pick(input.size() + 1);
            input.resize(keep);
            const std::size_t from = pick(other.size() + 1);
            input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        }
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    // Negative means no run limit; the time limit still applies.
    long long runs = -1;
    std::vector<Input> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The named options must come before the bare dash test, which would swallow them.
        if (arg.rfind("-max_total_time=", 0) == 0) {
            seconds = std::atof(arg.c_str() + 16);
        } else if (arg.rfind("-runs=", 0) == 0) {
            runs = std::atoll(arg.c_str() + 6);
        } else if (arg.rfind("-", 0) == 0) {
            continue; // libFuzzer options that mean nothing here
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    seeds.push_back(ReadFile(entry.path()));
                }
            }
        } else {
            seeds.push_back(ReadFile(arg));
        }
    }
    long long executions = 0;
    for (const Input& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++executions;
    }
    std::mt19937_64 random(0x5eed);
    // The clock starts after the seed replay, so seeds cost no time budget. They do count as runs:
    // 30 seeds with -runs=100 leave at most 70 mutated inputs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while ((runs < 0 || executions < runs) && std::chrono::steady_clock::now() < end) {
        // A copy, so mutations never build up in the seed list. Without seeds, inputs grow from
        // nothing.
        Input input = seeds.empty() ? Input{} : seeds[random() % seeds.size()];
        const int stacked = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < stacked; ++m) {
            Mutate(input, seeds, random);
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++executions;
    }
    std::printf("fuzz: %lld executions from %zu seeds, 0 findings\n", executions, seeds.size());
    return 0;
}
