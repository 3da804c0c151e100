// Feeds arbitrary bytes as a month's job file and round file to the job archive routines:
// counting and reading never crash and never change the file, a job read back encodes to a
// record image that is stable through another decode and encode, and an append leaves every whole record before it as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "engine/jobs/job_archive.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;

template <class Record>
void exercise(bool (*routine)(int16_t, int32_t&, std::string_view), Record& buffer,
              const std::filesystem::path& file, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(file, data, size);
    int32_t count = -1;
    routine(0, count, "2403");
    if (count < 0) std::abort();
    // The first records, and the last ones with the one past the end: the records between
    // are the same input bytes again, read by the same calls.
    for (int32_t n = -1; n <= count + 1; n = n < 8 ? n + 1 : std::max(n + 1, count)) {
        int32_t record = n;
        routine(1, record, "2403");
        // Whatever was read, its record image is stable through another decode and encode.
        std::vector<uint8_t> image(Record::Size), again(Record::Size);
        buffer.encode(image);
        Record::decode(image).encode(again);
        if (image != again) std::abort();
    }
    const size_t whole = size - size % Record::Size;
    // A file that holds no whole record is removed; any other is left as it was.
    if (count > 0 && tinctor::fuzz::fileBytes(file) != std::vector<uint8_t>(data, data + size)) std::abort();
    if (count == 0 && std::filesystem::exists(file)) std::abort();
    int32_t record = 0;
    if (routine(2, record, "2403")) {
        auto after = tinctor::fuzz::fileBytes(file);
        if (after.size() < whole || !std::equal(data, data + whole, after.begin())) std::abort();
        if (record != static_cast<int32_t>(whole / Record::Size) + 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\yun");
    }();
    if (!ready) return 0;
    if (size == 0) return 0;
    // Short inputs are repeated to two whole records and the input again, so that every input
    // reaches the record decoders and leaves a partial tail of its own length.
    size = std::min<size_t>(size, 20 * JobRecord::Size);
    std::vector<uint8_t> image(2 * JobRecord::Size + size);
    for (size_t i = 0; i < image.size(); ++i) image[i] = data[i % size];
    shared().ArchiveBook.setText("A");
    jobArchive().reset();
    exercise(&JobArchiveFile, jobArchive().JobBuffer, jobFilePath("A", "2403"), image.data(), image.size());
    exercise(&CorrectionRoundFile, jobArchive().CorrectionRoundBuffer, roundFilePath("A", "2403"), image.data(),
             image.size());
    return 0;
}
