#pragma once
// The records one user action writes into the record files of one folder, landing together or
// not at all through the folder's journal (engine/records/file_change_set.h): a page of phrases,
// a K/S factor set with its active mark, the blocks of a basis-curve save, a pick set.
//
// Each file is staged as its access routine would leave it after its own writes, one record
// after another: brought first to the records its open gives it (pre-sized when it holds none,
// or extended to a minimum), a record past the end after blank records filling the gap. The
// bytes on disk after the commit are those the writes one by one gave; only the way they reach
// the disk differs.
//
// The journal lies in the folder as "recchange.jnl" (or the name a caller gives) only while a
// change is made; the access routines of every file a batch writes first complete or remove one
// left there (recoverRecordChanges).
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/records/file_change_set.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

inline constexpr const char* RecordJournalName = "recchange.jnl";

// Completes or removes the batch journal left in `folder` (nothing when there is none). Failed:
// a whole journal could not be written into the files; it stays for the next open.
Recovery recoverRecordChanges(const std::filesystem::path& folder, const char* journalName = RecordJournalName);

// How the access routine of a file opens it, and the largest record it writes.
struct RecordFileShape {
    int32_t presize = 0;   // blank records a file that holds none receives
    int32_t minimum = 0;   // a shorter file is extended to this many records with blank ones
    int32_t maxRecord = INT32_MAX;
};

class RecordBatch {
public:
    explicit RecordBatch(const char* journalName = RecordJournalName) : journalName_(journalName) {}

    // Files of `folder` may be put too, in the same change (file_change_set.h: one journal,
    // a pointer to it there): their readers look for `journalName` in that folder.
    void alsoIn(const std::filesystem::path& folder, const char* journalName = RecordJournalName);

    // Record `record` of the file at `path` (records of blank.size() bytes) := `image`. A
    // later put of the same record replaces an earlier one. A record below 1 or beyond the
    // shape's largest, an image of another length, or a file in another folder than the first
    // (and those given by alsoIn) makes the whole batch refused.
    void put(const std::filesystem::path& path, int32_t record, platform::ConstBytes image,
             const std::vector<uint8_t>& blank, RecordFileShape shape = {});
    // Records first, first + 1, ... := the whole records of `images`, kept as one run (a list
    // of ten thousand records is not split into as many). Refused as put is, and when it
    // overlaps records put before.
    void putRun(const std::filesystem::path& path, int32_t first, platform::ConstBytes images,
                const std::vector<uint8_t>& blank, RecordFileShape shape = {});

    // The file at `path` removed, after every write of the batch (a file both written and
    // removed makes the whole batch refused).
    void removeFile(const std::filesystem::path& path);

    // Part of a record at the end of the file at `path` (left by a write cut off before the
    // files changed together) goes with the change: the file ends in whole records after it.
    void dropTornTail(const std::filesystem::path& path, const std::vector<uint8_t>& blank);

    bool empty() const { return files_.empty() && removals_.empty(); }
    // The staged records land together: true when every one is on disk, false when none is (a
    // refused batch, a full disk, a failing write). An empty batch is true.
    bool commit();

private:
    struct StagedFile {
        std::vector<uint8_t> blank;
        RecordFileShape shape;
        // By first record: one record's image, or a run of whole records (putRun).
        std::map<int32_t, std::vector<uint8_t>> records;
        int32_t lastOf(const std::pair<const int32_t, std::vector<uint8_t>>& entry) const {
            return entry.first + static_cast<int32_t>(entry.second.size() / blank.size()) - 1;
        }
        bool wholeRecordsOnly = false;
    };
    StagedFile& fileOf(const std::filesystem::path& path, const std::vector<uint8_t>& blank);
    bool stageFile(FileChangeSet& change, const std::filesystem::path& path, const StagedFile& file,
                   const std::string& folder) const;

    const char* journalName_;
    std::filesystem::path folder_;
    std::map<std::filesystem::path, const char*> others_;  // folder -> its readers' journal name
    std::map<std::filesystem::path, StagedFile> files_;
    std::vector<std::filesystem::path> removals_;
    bool refused_ = false;
};

}  // namespace tinctor::engine
