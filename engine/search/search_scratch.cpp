/*
 * Moves records between the scratch table and one static buffer, opening the table afresh for each
 * read, write or clear. A caller fills the buffer before a write and takes its content before the
 * next read overwrites it.
 */
#include "engine/search/search_scratch.h"

#include <array>

#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/records/record_codec.h"
#include "platform/record_file.h"

namespace tinctor::engine {

ResultPairRecord& SearchScratchBuffer() {
    static ResultPairRecord buffer;
    return buffer;
}

std::filesystem::path searchScratchPath() { return driveRootFile("C", "C25C.dat"); }

bool AccessSearchScratchRecord(int16_t mode, int16_t record) {
    const auto path = searchScratchPath();
    if (mode == ScratchDelete) {
        platform::RecordFile::remove(path);
        // The result tells whether the file is gone, not what the removal itself reported.
        return !platform::RecordFile::exists(path);
    }
    recoverRecordChanges(path.parent_path());  // a ranking cut off in its change: completed or gone
    platform::RecordFile file(path, codec::blankImage<ResultPairRecord>());
    if (!file.ok()) return false;
    std::array<uint8_t, ResultPairRecord::Size> image{};
    switch (mode) {
        case ScratchRead:
            if (record < 1) return true;
            file.read(record, image);
            SearchScratchBuffer() = ResultPairRecord::decode(image);
            return true;
        case ScratchWrite:
            SearchScratchBuffer().encode(image);
            return file.write(record, image, SearchScratchSlots);
        case ScratchClear: {
            // 3500 slots of 6 bytes give 21,000 zero bytes, written in one run from slot 1; an
            // index of 0 marks a slot empty.
            const std::vector<uint8_t> blanks(SearchScratchSlots * ResultPairRecord::Size, 0);
            return file.writeRun(1, blanks);
        }
        default:
            return true;
    }
}

}  // namespace tinctor::engine
