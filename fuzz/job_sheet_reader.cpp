// Feeds arbitrary bytes as a month's job file and round file, and as the 100 characters of a
// list request, to what the job sheet reads: the eight references of the request and each
// reference read in its book with its round. Reading never crashes, never changes either
// file, never leaves another book in force, and a reference that is not read leaves nothing
// to show; a job's material is always one of 1..26.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_sheet.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    tinctor::fuzz::replaceFile(file, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\yun");
    }();
    if (!ready || size < 100) return 0;
    // The first 100 bytes are the request; the rest, repeated to three whole job records and
    // two rounds, the month's files.
    tinctor::platform::FixedText<100> request;
    std::string text(reinterpret_cast<const char*>(data), 100);
    request.setChars(1, 100, text);
    const uint8_t* rest = data + 100;
    const size_t restSize = std::min<size_t>(size - 100, 8 * JobRecord::Size);
    std::vector<uint8_t> jobs(3 * JobRecord::Size), rounds(2 * CorrectionRoundRecord::Size);
    for (size_t i = 0; i < jobs.size(); ++i) jobs[i] = restSize ? rest[i % restSize] : 0;
    for (size_t i = 0; i < rounds.size(); ++i) rounds[i] = restSize ? rest[(i + 7) % restSize] : 0;
    auto& s = shared();
    s.ArchiveBook.setText("A");
    s.ArchiveBookSaved.setText("A");
    jobArchive().reset();
    const auto jobFile = jobFilePath("A", "2403"), roundFile = roundFilePath("A", "2403");
    writeFile(jobFile, jobs);
    writeFile(roundFile, rounds);

    for (int k = 1; k <= 8; ++k) {
        JobReference r = jobReferenceOf(request, k, "A");
        if (r.book.size() != 1 || r.book[0] < 'A' || r.book[0] > 'L') std::abort();
        JobSheetRecords read;
        const bool loaded = readJobReference(r, read);
        if (s.ArchiveBook.text() != "A") std::abort();
        if (loaded && r.record < 1) std::abort();
        if (!loaded && read.roundShown) std::abort();
        // The same reference in the month the files hold.
        r.monthId = "2403";
        r.book = "A";
        r.record = 1 + (r.record & 3);
        JobSheetRecords again;
        if (readJobReference(r, again)) {
            const int16_t m = jobSheetMaterial(again.job);
            if (m < 1 || m > 26) std::abort();
            if (again.roundShown && (r.round < 1 || r.round > 10)) std::abort();
        }
    }
    if (tinctor::fuzz::fileBytes(jobFile) != jobs || tinctor::fuzz::fileBytes(roundFile) != rounds) std::abort();
    return 0;
}
