// Feeds arbitrary bytes as the K/S factor-set files the factor set editor reads: the first
// part as record 1 of set 999 (the active set), the rest as a set file. The factors loaded
// must lie in 0.01..3 and name a set 1..24; copying factors into the set must change only
// characters 1-4 of its 31 records (a file holding them) and leave set 999 as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/dyes/ks_factor_sets.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(path, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        return platform::makeFolders(engine::KsFolder);
    }();
    if (!ready) return 0;
    const size_t split = size < 20 ? size : 20;
    writeFile(engine::ksFactorFilePath(engine::ActiveKsSetFile), data, split);
    // The set the bytes name, else set 1: the set file gets the rest of the input.
    const int16_t named = engine::storedActiveKsSet();
    const int16_t set = named > 0 ? named : int16_t{1};
    writeFile(engine::ksFactorFilePath(set), data + split, size - split);

    auto& weights = engine::shared().KsWeights;
    weights = {};
    engine::LoadKsWeights();
    if (weights[32] != static_cast<float>(set) || weights[0] != 1.0f) std::abort();
    engine::KsFactorValues factors;
    for (int i = 1; i <= 31; ++i) {
        if (!(weights[i] >= 0.01f && weights[i] <= 3.0f)) std::abort();
        factors[i] = weights[i];
    }

    const std::vector<uint8_t> active = fuzz::fileBytes(engine::ksFactorFilePath(engine::ActiveKsSetFile));
    const std::vector<uint8_t> before = fuzz::fileBytes(engine::ksFactorFilePath(set));
    if (!engine::CopyKsFactorsInto(factors, set)) std::abort();
    const std::vector<uint8_t> after = fuzz::fileBytes(engine::ksFactorFilePath(set));
    if (fuzz::fileBytes(engine::ksFactorFilePath(engine::ActiveKsSetFile)) != active) std::abort();
    if (before.size() >= 31 * 20) {
        if (after.size() != before.size()) std::abort();
        for (size_t k = 0; k < before.size(); ++k) {
            const size_t record = k / 20, column = k % 20;
            if ((record >= 31 || column >= 4) && after[k] != before[k]) std::abort();
        }
    }
    // Each record now begins with its factor as "0.00".
    for (int i = 1; i <= 31 && after.size() >= static_cast<size_t>(i) * 20; ++i) {
        const std::string text = engine::ksFactorText(factors[i]);
        if (std::string(after.begin() + (i - 1) * 20, after.begin() + (i - 1) * 20 + 4) != text) std::abort();
    }
    return 0;
}
