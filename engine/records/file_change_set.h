#pragma once
// Files of one folder that change together: every write of a change lands, or none does.
//
// A change is staged in memory (byte runs at offsets of named files of the folder, files given
// a length, and files to remove), then committed:
//   1. the journal <folder>/<journal name> is written whole with a closing check sum and put
//      on the disk; from then on the change counts as made;
//   2. the runs are written into the files in place and the files put on the disk;
//   3. the journal is removed.
// The next open of the folder's files (recoverFileChanges) finds what a kill, a full disk or
// a failing step left: a journal with a good check sum is written into the files again (the
// runs are absolute, so a second writing changes nothing) and removed; a journal cut short
// is removed unread, and the files are as before the change.
//
// A step that fails inside the commit leaves the files as before: a journal not written
// whole is removed; a write into the files that fails is undone from the bytes read just
// before (a file that grew is cut back) and the journal removed. Only when that undoing fails
// too is the journal kept, and the next open completes the change.
//
// A file given a length is made when missing and cut (or grown with zeros) to it, where it
// stands among the writes: a change rewrites a file whole as a length of 0 and then its runs,
// so that writing the journal again gives the same bytes. Undoing one puts back the bytes it
// cut off, and a file the change made is removed again.
//
// Before anything is written the change is held against the process's file-size limit: a
// change that could not be written whole is refused at once.
//
// A change may also write files of other folders (a search's result list and its target, kept
// in two folders). The journal in the first folder stays the one commit point; each other
// folder first receives, under the name its own readers look for, a pointer to it. The next
// open of a file of any of the folders finds the journal, or the pointer and through it the
// journal: one written whole is completed in every folder, one cut short is removed. The
// pointers go after the journal.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/le_codec.h"

namespace tinctor::engine {

// The steps of a commit, for the tests: a hook sees each step before it is carried out and
// may make it fail (as a full disk or a failing disk would) or hold the process there.
enum class ChangeStep {
    JournalWrite,   // the journal's bytes
    JournalSync,    // the journal and its folder put on the disk
    FileWrite,      // one run into one file, or one file given its length (index: its number from 0)
    FileSync,       // the changed files put on the disk
    FileRemove,     // one file removed (index: its number from 0)
    JournalRemove,  // the journal removed
};
struct FileChangeHooks {
    // Called before each step; false makes the step fail. Null: every step is carried out.
    std::function<bool(ChangeStep step, int index)> beforeStep;
    // Off: the journal and the files are not flushed to the disk. A killed process leaves
    // what it wrote with the system all the same, so only a power loss needs the flushes; the
    // kill tests turn them off to run hundreds of kills in little time.
    bool flushToDisk = true;
    void reset() {
        beforeStep = nullptr;
        flushToDisk = true;
    }
};
FileChangeHooks& fileChangeHooks();

// One entry of a journal: a run of bytes at an offset of a file, the removal of a file, or a
// file made when missing and given a length.
struct JournalEntry {
    enum Kind : uint8_t { Write = 1, Remove = 2, Length = 3 };
    Kind kind = Write;
    std::string name;  // a plain file name inside the folder
    int64_t offset = 0;  // Length: the file's new length in bytes
    std::vector<uint8_t> bytes;
    // The file's folder from the journal's: empty for its own, else plain names and ".."
    // joined by "/" ("../../c").
    std::string folder{};
};

// The journal's bytes for these entries (with the check sum and the closing mark).
std::vector<uint8_t> journalImage(const std::vector<JournalEntry>& entries);
// Reads a journal image: false when it is cut short, its check sum or closing mark is wrong, an
// entry names anything but a plain file name, or a length or an offset lies beyond what any
// file of the system reaches; `entries` is then empty.
bool parseJournal(platform::ConstBytes image, std::vector<JournalEntry>& entries);
// A plain file name: not empty, no separator, no NUL, not "." or "..".
bool isPlainFileName(const std::string& name);
// A folder as a journal entry names it: empty, or plain names and ".." joined by "/".
bool isRelativeFolder(const std::string& folder);

class FileChangeSet {
public:
    FileChangeSet(std::filesystem::path folder, std::string journalName);

    // Another folder whose files the change writes too; its readers look for `journalName`
    // there. Returns how the entries name it (the `folder` of the calls below).
    std::string alsoIn(const std::filesystem::path& folder, std::string journalName);

    // Stages `bytes` at `offset` of the file `name` of the folder (which must exist when the
    // change is committed), or of the other folder `folder` (alsoIn). A run adjoining the last
    // one staged for the same file joins it.
    void write(const std::string& name, int64_t offset, platform::ConstBytes bytes, const std::string& folder = {});
    // The same, taking the bytes over instead of copying them.
    void write(const std::string& name, int64_t offset, std::vector<uint8_t>&& bytes, const std::string& folder = {});
    // Stages the removal of the file `name` (done after every write of the change).
    void remove(const std::string& name, const std::string& folder = {});
    // Stages the file `name` made when missing and given `bytes` bytes, before the runs staged
    // after it (a missing file that a change writes into is made so).
    void setLength(const std::string& name, int64_t bytes, const std::string& folder = {});

    // The bytes of the last write staged for the file `name`, taken back (empty when there is
    // none): a caller that staged a large buffer keeps it for its next change. The change is
    // then no longer whole: take them back only after the commit.
    std::vector<uint8_t> takeBytes(const std::string& name);

    bool empty() const { return entries_.empty(); }
    const std::vector<JournalEntry>& entries() const { return entries_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Carries the change out as described above. True: every staged write and removal is on
    // disk. False: nothing on disk changed (or, when even the undoing failed, the journal is
    // kept and the next open completes the change).
    bool commit();

private:
    std::filesystem::path folder_;
    std::string journalName_;
    std::vector<JournalEntry> entries_;
    struct OtherFolder {
        std::string relative;  // as the entries name it
        std::string journalName;
    };
    std::vector<OtherFolder> others_;
};

enum class Recovery { Nothing, Completed, Discarded, Failed };
// What the next open of the folder's files does first (see above); a pointer left there has
// the journal it points to recovered, then goes. Failed: a good journal could not be written
// into the files; it stays for the next open.
Recovery recoverFileChanges(const std::filesystem::path& folder, const std::string& journalName);

}  // namespace tinctor::engine
