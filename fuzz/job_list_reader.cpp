// Feeds arbitrary bytes as a month's job file to the job list and the search by colour number:
// neither crashes or changes the file, a page holds at most 24 rows counting down from a
// record within the month, and a job the search finds reads back with exactly the number
// searched for, while a number it does not find is on no job of the month.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_list.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;

std::string colourNumberOf(int32_t record) {
    int32_t at = record;
    JobArchiveFile(1, at, "2405");
    return jobArchive().JobBuffer.ColourNumber;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\yun");
    }();
    if (!ready || size < 4) return 0;
    // The first bytes choose the start, the page size and the number searched for (as stored
    // in one of the jobs, or bytes of the input); the whole input, repeated to at least three
    // records, is the file.
    const int32_t start = static_cast<int8_t>(data[0]) * 3;
    const int32_t page = data[1] % 30;
    const size_t length = std::min<size_t>(std::max<size_t>(size, 3 * JobRecord::Size), 40 * JobRecord::Size);
    std::vector<uint8_t> image(length);
    for (size_t i = 0; i < length; ++i) image[i] = data[i % size];
    shared().ArchiveBook.setText("A");
    const auto file = jobFilePath("A", "2405");
    tinctor::fuzz::replaceFile(file, image.data(), image.size());
    std::vector<JobListEntry> rows;
    const int32_t count = readJobListPage("2405", start, page, rows);
    if (rows.size() > 24 || (count > 0 && rows.empty())) std::abort();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].record < 1 || rows[r].record > count || (r > 0 && rows[r].record != rows[r - 1].record - 1))
            std::abort();

    std::string wanted = data[2] % 2 == 0 ? colourNumberOf(1 + data[3] % 3)
                                          : std::string(reinterpret_cast<const char*>(data) + 2, std::min<size_t>(size - 2, 8));
    if (wanted.empty()) wanted = "X";
    int32_t examined = 0;
    const int32_t found = findJobByColourNumber("2405", wanted, examined);
    if (found > 0 && colourNumberOf(found) != wanted) std::abort();
    if (found == 0)
        for (int32_t n = 1; n <= count; ++n)
            if (colourNumberOf(n) == wanted) std::abort();
    if (tinctor::fuzz::fileBytes(file) != image) std::abort();
    return 0;
}
