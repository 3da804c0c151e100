// Feeds arbitrary bytes as a caption file to the caption reader, the stored language and the
// pre-sizing of a short file: no crash, texts are at most the 70 shown bytes, and the records
// the file held are still there afterwards. The same bytes are read as language 1 (code page
// 950) and as language 3 (code page 936).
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
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        std::filesystem::create_directories(captionFilePath(1).parent_path());
        return true;
    }();
    (void)ready;
    // Whole records only, so that the comparison below is about records the file holds.
    const size_t whole = std::min<size_t>(size - size % CaptionRecordBytes, 1300 * CaptionRecordBytes);
    for (int16_t fileLanguage : {int16_t{1}, int16_t{3}}) {
        const std::filesystem::path file = captionFilePath(fileLanguage);
        tinctor::fuzz::replaceFile(file, data, whole);
        captions().reset();
        int16_t stored = readStoredLanguage();
        (void)stored;
        for (int32_t n : {-1, 0, 1, 2, 70, 1000, 1200, 1571, 9999, 40000}) {
            int32_t record = n;
            int16_t language = fileLanguage;
            CaptionTableFile(CaptionRead, record, language);
            // UTF-8 of 70 double-byte bytes.
            if (captions().CurrentText.size() > 3 * CaptionShownBytes) std::abort();
        }
        if (!tinctor::fuzz::fileBeginsWith(file, data, whole)) std::abort();
    }
    return 0;
}
