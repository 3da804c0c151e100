// Feeds arbitrary bytes as a caption file to the caption reader, the stored language and the
// pre-sizing of a short file: no crash, texts are at most the 70 shown bytes, and the records
// the file held are still there afterwards.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "colour/caption_table.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor::colour;
    static const std::filesystem::path file = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        auto path = captionFilePath(1);
        std::filesystem::create_directories(path.parent_path());
        return path;
    }();
    // Whole records only, so that the comparison below is about records the file holds.
    const size_t whole = std::min<size_t>(size - size % CaptionRecordBytes, 1300 * CaptionRecordBytes);
    tinctor::fuzz::replaceFile(file, data, whole);
    captions().reset();
    int16_t stored = readStoredLanguage();
    (void)stored;
    for (int32_t n : {-1, 0, 1, 2, 70, 1000, 1200, 1571, 9999, 40000}) {
        int32_t record = n;
        int16_t language = 1;
        CaptionTableFile(CaptionRead, record, language);
        if (captions().CurrentText.size() > 3 * CaptionShownBytes) std::abort();  // UTF-8 of 70 CP950 bytes
    }
    if (!tinctor::fuzz::fileBeginsWith(file, data, whole)) std::abort();
    return 0;
}
