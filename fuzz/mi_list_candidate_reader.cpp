// Feeds arbitrary bytes as the candidate list (list file 99) and as one candidate record: the
// metamerism-index list's reading of the material and the nine dye numbers never crashes,
// gives a material of 1..26 or none and dye numbers of 1..420 or none, and leaves the file
// as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/records/list_files.h"
#include "engine/search/mi_list_row.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;

void check(const CandidateCombination& c) {
    if (c.material != 0 && (c.material < 1 || c.material > MaxMaterial)) std::abort();
    for (int d = 1; d <= 9; ++d)
        if (c.dyes[d] != 0 && (c.dyes[d] < 1 || c.dyes[d] > MaxDyeRecord)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    }();
    if (!ready) return 0;
    check(readCandidateRecord(std::string_view(reinterpret_cast<const char*>(data), size)));

    const std::filesystem::path file = textListPath(99);
    tinctor::fuzz::replaceFile(file, data, size);
    int32_t count = 0;
    TextListFileBySet(0, count, 99);
    for (int32_t r = 1; r <= 9; ++r) {  // the eight rows and one past them
        int32_t record = r;
        shared().TextListBuffer.clear();
        TextListFileBySet(1, record, 99);
        const auto& bytes = shared().TextListBuffer.bytes();
        check(readCandidateRecord(std::string(bytes.begin(), bytes.end())));
    }
    const auto after = tinctor::fuzz::fileBytes(file);
    if (after.size() != size || (size > 0 && !std::equal(data, data + size, after.begin()))) std::abort();
    return 0;
}
