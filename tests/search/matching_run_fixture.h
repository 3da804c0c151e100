#pragma once
// The matching run's window tests stand on the recipe engine's nine fixture dyes (records 1..9
// of material 1) and on result files written here byte by byte in the result record's layout:
// three 16-bit dye records, a single-precision score, a 16-bit peak difference (12 bytes,
// little-endian), record 3000 the summary (material, 0, 0, count as the score).
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "tests/engine/recipes/recipe_fixture.h"

namespace tinctor::testing {

struct MatchResult {
    int16_t a, b, c;
    float score = 0.01f;
    int16_t peak = 0;
};

inline void putRecord(std::vector<uint8_t>& file, int record, int16_t a, int16_t b, int16_t c, float score,
                      int16_t peak) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * 12;
    if (file.size() < at + 12) file.resize(at + 12, 0);
    auto put16 = [&](std::size_t o, int16_t v) {
        file[at + o] = static_cast<uint8_t>(v & 0xff);
        file[at + o + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xff);
    };
    put16(0, a);
    put16(2, b);
    put16(4, c);
    uint32_t bits;
    std::memcpy(&bits, &score, 4);
    for (int k = 0; k < 4; ++k) file[at + 6 + static_cast<std::size_t>(k)] = static_cast<uint8_t>(bits >> (8 * k));
    put16(10, peak);
}

// Records 1..n hold the results, 3000 the summary (no summary when `material` is negative).
inline void writeMatchResults(const std::vector<MatchResult>& results, int16_t material, int32_t count = -1) {
    std::vector<uint8_t> file(3000 * 12, 0);
    for (std::size_t k = 0; k < results.size(); ++k) {
        const MatchResult& r = results[k];
        putRecord(file, static_cast<int>(k + 1), r.a, r.b, r.c, r.score, r.peak);
    }
    if (material >= 0)
        putRecord(file, 3000, material, 0, 0, static_cast<float>(count < 0 ? static_cast<int32_t>(results.size()) : count), 0);
    std::ofstream out(engine::matchRunResultPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// n results cycling over the triples of the nine fixture dyes.
inline std::vector<MatchResult> cyclingResults(int n) {
    std::vector<MatchResult> out;
    for (int k = 0; k < n; ++k) {
        const auto a = static_cast<int16_t>(1 + k % 7);
        out.push_back({a, static_cast<int16_t>(a + 1), static_cast<int16_t>(a + 2), 0.001f * static_cast<float>(k + 1), 0});
    }
    return out;
}

// Names dyes 1..n of `material` "<prefix> 01".. with no levels (a page solves them to nothing).
inline void nameDyes(int16_t material, int n, const std::string& prefix) {
    for (int d = 1; d <= n; ++d) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = prefix + " " + (d < 10 ? "0" : "") + std::to_string(d);
        int32_t record = d;
        int16_t m = material;
        engine::DyeHeaderFile(engine::WriteRecord, record, "", m);
    }
}

// A clock the test moves on.
struct StepClock : platform::Clock {
    double seconds = 36000;
    double secondsSinceMidnight() const override { return seconds; }
};

}  // namespace tinctor::testing
