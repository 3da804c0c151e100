// Feeds arbitrary bytes as each of the search, list and library files to its access routine:
// counts, reads past the end, the summary record, the used-record count of a result list and
// the finds by code never crash, and only the pre-sized files change (by growing).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "colour/curve.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

void put(const fs::path& file, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(file, data, size);
}

// The file still holds what it held; a pre-sized file may have grown, and then a partial
// record at its old end is replaced by a blank one.
void expectKept(const fs::path& file, const uint8_t* data, size_t size, bool mayGrow, size_t recordLength = 1) {
    auto after = tinctor::fuzz::fileBytes(file);
    if (mayGrow) size -= size % recordLength;
    if (size == 0) return;
    if (mayGrow ? after.size() < size : after.size() != size) std::abort();
    if (!std::equal(data, data + size, after.begin())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        bool ok = true;
        for (const char* folder : {"D:\\ZQ18VRL\\zqKS", "D:\\ZQ18VRL\\vrl", "D:\\ZQ18VRL\\DAT"})
            ok = tinctor::platform::makeFolders(folder) && ok;
        return ok;
    }();
    if (!ready || size < 1) return 0;
    // The first byte picks the file; the rest is its content.
    const uint8_t pick = data[0] % 8;
    ++data;
    --size;
    size = std::min<size_t>(size, 8192);
    listFiles().reset();
    int32_t record = 0, count = 0, value = 0;
    switch (pick) {
        case 0: {
            shared().PhraseListNumber = static_cast<int16_t>(size % 2 ? 10 : 99);
            int16_t list = 0;
            auto file = textListPath(shared().PhraseListNumber);
            put(file, data, size);
            TextListFile(0, count, list);
            for (int32_t n : {1, count, count + 1, 1800}) TextListFile(1, n, list);
            expectKept(file, data, size, false);
            break;
        }
        case 1:
            put(dyeCodeSetPath(), data, size);
            DyeCodeSetFile(0, count);
            if (count < DyeCodeSetRecords) std::abort();
            for (int32_t n : {1, 1350, 1351}) DyeCodeSetFile(1, n);
            expectKept(dyeCodeSetPath(), data, size, true, DyeCodeSetRecord::Size);
            break;
        case 2:
            put(colourLibraryPath(1), data, size);
            ColourLibraryFile(0, count, 1);
            for (int32_t n = 1; n <= count + 1 && n < 200; ++n) ColourLibraryFile(1, n, 1);
            expectKept(colourLibraryPath(1), data, size, false);
            break;
        case 3: {
            // A long file reaches the summary record 3000: the data repeated.
            std::vector<uint8_t> image;
            while (image.size() < 3001 * 12 && size > 0) image.insert(image.end(), data, data + size);
            put(matchRunResultPath(), image.data(), image.size());
            MatchRunResultFile(0, count, value);
            expectKept(matchRunResultPath(), image.data(), image.size(), false);
            break;
        }
        case 4:
            put(resultListPath(1), data, size);
            ResultListFile(7, record, 1, count);
            if (count < 0 || count > static_cast<int32_t>(size / 6) + 1) std::abort();
            for (int32_t n : {1, 2, 10000}) ResultListFile(1, n, 1, count);
            expectKept(resultListPath(1), data, size, false);
            break;
        case 5:
            put(dchDyePath(), data, size);
            DchDyeFile(7, record, "Red 3B");
            if (record < 0 || record > DchDyeRecords) std::abort();
            expectKept(dchDyePath(), data, size, true, DchDyeRecord::Size);
            break;
        case 6: {
            put(auxiliaryChemicalPath(), data, size);
            std::string name = "soda ash";
            int16_t flag = 1;
            AuxiliaryChemicalFile(7, record, flag, name);
            if (flag != 0 || name != "SODA ASH") std::abort();
            expectKept(auxiliaryChemicalPath(), data, size, false);
            break;
        }
        default: {
            put(targetLogPath(), data, size);
            tinctor::colour::Curve curve;
            for (int i = 1; i <= 31; ++i) curve[i] = 40.0f;
            float result = -1;
            SameTargetLog(0, curve, result);
            if (result != 0 && result != 9) std::abort();
            expectKept(targetLogPath(), data, size, false);
            break;
        }
    }
    return 0;
}
