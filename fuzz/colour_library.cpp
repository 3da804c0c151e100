// Feeds arbitrary bytes as a colour-library index, a month's job file and a result list to the
// library's build and search: neither crashes, the search keeps at most 9999 hits and records
// their count in record 10000, and the build leaves whole entries that name jobs of the month
// file. (The tests compare both with the call-by-call path, which is too slow to fuzz.)
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/library/colour_library.h"
#include "engine/records/file_change_set.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"
#include "platform/le_codec.h"

namespace {

using namespace tinctor;

void write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(file, data, size);
}

// Smooth colour-matching and lamp tables, so that curves have colour coordinates.
bool writeTables() {
    std::vector<uint8_t> image(16 * colour::WeightingRecordBytes);
    for (int r = 1; r <= 16; ++r) {
        colour::WeightingRecord rec;
        for (int k = 1; k <= colour::WeightingValueCount; ++k) {
            const double t = colour::weightingWavelength(k);
            const double centre = r % 3 == 1 ? 600 : r % 3 == 2 ? 550 : 450;
            rec.Values[k] = static_cast<float>(r <= 6 ? std::exp(-(t - centre) * (t - centre) / 3000.0) : 50.0);
        }
        rec.Name = "table";
        colour::encodeWeightingRecord(rec, platform::Bytes(image).subspan(static_cast<std::size_t>(r - 1) *
                                                                               colour::WeightingRecordBytes,
                                                                           colour::WeightingRecordBytes));
    }
    std::filesystem::create_directories(colour::weightingTablePath().parent_path());
    write(colour::weightingTablePath(), image.data(), image.size());
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    return colour::loadWeightingTables();
}

void checkList(int32_t hits) {
    if (hits < 0 || hits > engine::LibraryLastSlot) std::abort();
    std::ifstream in(engine::resultListPath(2), std::ios::binary);
    uint8_t count[2] = {0, 0};
    in.seekg(59994);
    if (!in.read(reinterpret_cast<char*>(count), 2)) std::abort();
    if (static_cast<int16_t>(count[0] | (count[1] << 8)) != hits) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        // The build lands through its folder's journal: the flushes guard against a power
        // loss only, and would cost every input a few disk round trips.
        engine::fileChangeHooks().flushToDisk = false;
        return platform::makeFolders("D:\\ZQ18VRL\\yun") && writeTables();
    }();
    if (!ready || size < 4) return 0;
    // Two lengths, then the index, the month file and the result list.
    const size_t indexSize = std::min<size_t>(size - 4, data[0] | (data[1] << 8));
    const size_t monthSize = std::min<size_t>(size - 4 - indexSize, data[2] | (data[3] << 8));
    const uint8_t* index = data + 4;
    const uint8_t* month = index + indexSize;
    const uint8_t* list = month + monthSize;
    const size_t listSize = size - 4 - indexSize - monthSize;
    // The month file stands as March's (the month the seeds' index entries name, which the
    // listing search reads) and as December's, the month the build walks first.
    for (const char* monthId : {"2403", "2412"}) {
        const auto monthFile = engine::jobFilePath("A", monthId);
        if (monthSize > 0)
            write(monthFile, month, monthSize);
        else
            std::filesystem::remove(monthFile);
    }

    int16_t stop = 0;
    engine::LibrarySearchRequest request;
    request.library = 2;
    request.L = 50;
    request.a = 10;
    request.b = 10;
    request.limit = 10;
    for (bool listing : {false, true}) {
        request.byDifference = !listing;
        request.filters = {"", "", listing ? "Wool" : "", ""};
        write(engine::colourLibraryPath(2), index, indexSize);
        write(engine::resultListPath(2), list, listSize);
        checkList(engine::searchColourLibrary(request, {}, stop).hits);
    }

    // The build walks the months from December of 2024 down, December's month file first.
    // Seven inputs in eight (their first byte no multiple of eight) stop it, as the stop
    // button stops it, once November has taken the path of an empty month: the months after
    // it hold March's file again and then none. The eighth walks them all to the oldest month.
    stop = 0;
    const bool wholeWalk = data[0] % 8 == 0;
    const auto stopAfterNovember = [&stop, wholeWalk](const engine::LibraryBuildProgress& p) {
        if (!wholeWalk && p.step == engine::LibraryBuildProgress::Step::MonthEmpty && p.month == 11) stop = 1;
    };
    const auto built = engine::buildColourLibrary(1, 40, 2024, stopAfterNovember, stop);
    const auto builtBytes = fuzz::fileBytes(engine::colourLibraryPath(1));
    if (builtBytes.size() != static_cast<size_t>(built.entries) * engine::ColourLibraryRecord::Size) std::abort();
    // Every entry names a job of the month file that the walk found.
    for (size_t at = 0; at < builtBytes.size(); at += engine::ColourLibraryRecord::Size)
        if (platform::getI32(builtBytes, at + 12) < 1 || builtBytes[at + 16] != 'A') std::abort();
    return 0;
}
