// Feeds arbitrary bytes as the matching run's result file D:\DE11.dat to its reader: the count
// comes from record 3000 (its score to the nearest integer, held to 0..2999), each record read
// equals the bytes at its place (a record past the end is blank), and the file is not changed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/le_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        return true;
    }();
    if (!ready) return 0;
    // The input is the head of the file; the summary, when the input reaches it, is its
    // last 12 bytes placed at record 3000.
    std::vector<uint8_t> bytes(data, data + size);
    if (size >= 12 && size < 3000 * 12) {
        bytes.resize(3000 * 12, 0);
        std::copy(data + size - 12, data + size, bytes.end() - 12);
    }
    const auto path = engine::matchRunResultPath();
    tinctor::fuzz::replaceFile(path, bytes.data(), bytes.size());
    const engine::MatchRunResults r = engine::readMatchRunResults();

    auto recordAt = [&](std::size_t k, int16_t& a, float& score) {
        const std::size_t at = (k - 1) * 12;
        if (at + 12 > bytes.size()) {
            a = 0, score = 0;
            return;
        }
        a = platform::getI16(platform::ConstBytes(bytes), at);
        score = platform::getF32(platform::ConstBytes(bytes), at + 6);
        if (!std::isfinite(score)) score = 0;  // a stored value that is no number reads 0
    };
    int16_t material = 0;
    float summary = 0;
    recordAt(3000, material, summary);
    const double rounded = std::nearbyint(static_cast<double>(summary));
    const int32_t count = rounded < 1 ? 0 : (rounded > 2999 ? 2999 : static_cast<int32_t>(rounded));
    if (r.count != count || r.records.size() != static_cast<std::size_t>(count)) std::abort();
    if (count > 0 && r.material != material) std::abort();
    for (std::size_t k = 1; k <= r.records.size(); ++k) {
        int16_t a = 0;
        float score = 0;
        recordAt(k, a, score);
        const float got = r.records[k - 1].Score;
        if (r.records[k - 1].DyeRecords[1] != a || got != score) std::abort();
    }
    if (fuzz::wholeFile<std::vector<uint8_t>>(path) != bytes) std::abort();
    return 0;
}
