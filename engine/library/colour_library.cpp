// The colour library's build and search. The walk and the search are written once, over an
// access policy: the fast one keeps the index, the result list and the month files open for
// the run (month files checked by size and modification time after every report, when other
// windows may have saved a job); the call-by-call one goes through the access routines.
#include "engine/library/colour_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_codec.h"
#include "engine/records/file_identity.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/records/record_run_change.h"
#include "engine/records/settings_store.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {

// Job record fields the library reads.
constexpr std::size_t JobColourNumber = 0, JobProductName = 30, JobStandard = 96, JobBatch = 158,
                      JobMaterial = 450, JobExtraText = 480, JobMark = 647;
constexpr std::size_t LibraryL = 0, LibraryA = 4, LibraryB = 8;

constexpr int BooksPerMonth = 12;
constexpr int EntriesPerPump = 11;  // the build lets events through after every 11 entries

std::string bookLetter(int book) { return std::string(1, static_cast<char>('A' + book - 1)); }

std::string monthId(int year, int month) {
    const std::string y = platform::formatNumber(year, "0000");
    return y.substr(y.size() - 2) + platform::formatNumber(month, "00");
}

bool isBook(const std::string& book) { return book.size() == 1 && book[0] >= 'A' && book[0] <= 'L'; }
bool isMonthId(const std::string& month) {
    return month.size() == 4 && std::all_of(month.begin(), month.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of a month id (four digits, isMonthId) without a parse through the C library:
// the search takes it for every job it reads.
int monthNumber(const std::string& month) {
    return ((month[0] - '0') * 10 + (month[1] - '0')) * 100 + (month[2] - '0') * 10 + (month[3] - '0');
}

// What the build needs of a job.
struct BuildFields {
    colour::Curve curve;
    bool marked = false;
};

void takeBuildFields(platform::ConstBytes image, int16_t library, BuildFields& out) {
    colour::getCurve(image, library == 1 ? JobStandard : JobBatch, out.curve);
    out.marked = image[JobMark] == '1';  // the one-byte text "1"
}

// What the search needs of a job.
struct SearchFields {
    LibraryFilters texts;
    bool marked = false;
};

// Whether a job's text field, as the routines hand it out (getCleanText: control characters
// blanked, then trimmed), is `wanted`: a field of plain characters is compared in place.
bool cleanTextIs(platform::ConstBytes image, std::size_t at, std::size_t width, const std::string& wanted) {
    const platform::ConstBytes field = image.subspan(at, width);
    uint8_t high = 0;  // any byte outside plain characters (code page text) takes the full decoding
    for (uint8_t c : field) high |= c;
    if (high & 0x80) return codec::getCleanText(image, at, width) == wanted;
    auto blank = [](uint8_t c) { return c == ' ' || platform::isBlankedControl(static_cast<char>(c)); };
    std::size_t begin = 0, end = field.size();
    while (begin < end && blank(field[begin])) ++begin;
    while (end > begin && blank(field[end - 1])) --end;
    if (end - begin != wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto c = static_cast<char>(field[begin + i]);
        if ((platform::isBlankedControl(c) ? ' ' : c) != wanted[i]) return false;
    }
    return true;
}

void takeSearchFields(const JobRecord& job, const LibraryFilters& filters, SearchFields& out) {
    out.marked = job.DeletionMark == "1";
    const LibraryFilters texts = {job.ColourNumber, job.ProductName, job.Material, job.FreeText};
    for (std::size_t k = 0; k < 4; ++k)
        if (!filters[k].empty()) out.texts[k] = texts[k];
}

bool anyFilter(const LibraryFilters& f) {
    return std::any_of(f.begin(), f.end(), [](const std::string& t) { return !t.empty(); });
}

bool filtersMatch(const LibraryFilters& filters, const LibraryFilters& texts) {
    for (std::size_t k = 0; k < filters.size(); ++k)
        if (!filters[k].empty() && filters[k] != texts[k]) return false;
    return true;
}

// ---- Buffers kept from run to run: fresh pages for them at every build or search cost more
// than the reads that fill them. A run takes the kept one for its duration (a run reached from
// another's pump gets its own) and hands it back.

template <class T, int Kind>
class KeptBuffer {
public:
    KeptBuffer() : value_(std::move(store())) {}
    ~KeptBuffer() { store() = std::move(value_); }
    KeptBuffer(const KeptBuffer&) = delete;
    KeptBuffer& operator=(const KeptBuffer&) = delete;
    T& operator*() { return value_; }
    T* operator->() { return &value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    static T& store() {
        thread_local T kept;
        return kept;
    }
    T value_;
};

// The run buffer the month files of one run share: the entries of one month file follow each
// other (the build walks one file at a time, an index lists each month's entries together), so
// one buffer serves every file; it holds the records of one file at a time.
struct RunBuffer {
    std::unique_ptr<uint8_t[]> bytes;
    std::size_t capacity = 0;
    const void* owner = nullptr;  // the handle whose records it holds
    uint8_t* reserve(std::size_t n) {
        if (n > capacity) {
            bytes = std::make_unique_for_overwrite<uint8_t[]>(n);
            capacity = n;
            owner = nullptr;
        }
        return bytes.get();
    }
};

// ---- A month file kept open: its records read in runs, and looked at again after events
// were let through.

// Where a month file lies: its name in the archive folder (looked at through the folder's
// descriptor, one name walked instead of the whole path) and its whole path (used when the
// folder could not be opened, and for the look at what a name that does not open is).
struct MonthFilePlace {
    int folder = -1;
    std::string name;
    std::string path;  // empty: no such month file
};

class JobFileHandle {
public:
    JobFileHandle(MonthFilePlace place, RunBuffer& buffer) : place_(std::move(place)), buffer_(buffer) { open(); }
    ~JobFileHandle() {
        close();
        if (buffer_.owner == this) buffer_.owner = nullptr;
    }
    JobFileHandle(const JobFileHandle&) = delete;
    JobFileHandle& operator=(const JobFileHandle&) = delete;

    // The count at the open (or at the last open after a change).
    int32_t count() const { return fd_ >= 0 ? platform::recordCountOf(size_, JobRecord::Size) : 0; }
    bool opened() const { return fd_ >= 0; }

    // Record r, viewed in the run buffer until the next read; empty when the file holds no
    // whole record r. `run` records ending at r are read at once (a walk goes downwards). The
    // buffer is not cleared first: every read fills the part that is used.
    platform::ConstBytes read(int32_t r, int32_t run) {
        if (fd_ < 0 || r < 1 || static_cast<int64_t>(r) * static_cast<int64_t>(JobRecord::Size) > size_) return {};
        if (buffer_.owner != this || r < first_ || r >= first_ + cached_) {
            const int32_t first = std::max<int32_t>(1, r - run + 1);
            const auto bytes = static_cast<std::size_t>(r - first + 1) * JobRecord::Size;
            uint8_t* into = buffer_.reserve(bytes);
            buffer_.owner = this;
            first_ = first;
            cached_ = r - first + 1;
            if (readRecords(into, first, bytes) < cached_) cached_ = 0;  // the file changed under the read
            if (cached_ == 0) return {};
        }
        return platform::ConstBytes(buffer_.bytes.get() + static_cast<std::size_t>(r - first_) * JobRecord::Size,
                                    JobRecord::Size);
    }

    int64_t checked = 0;  // the pump after which the file was last looked at (the search's count)

    // After other handlers could run: a file that changed, or one that changed so recently
    // that a second change could have kept its identity, is opened and read again.
    void recheck() {
        if (!settled_ || look() != identity_) open();
    }

private:
    FileIdentity look() const {
        return place_.folder >= 0 ? identityAt(place_.folder, place_.name.c_str())
                                  : identityOf(std::filesystem::path(place_.path));
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void open() {
        close();
        cached_ = 0;
        first_ = 0;
        size_ = 0;
        identity_ = {};
        settled_ = false;
        if (place_.path.empty()) return;
        // Opened straight away: only a file that does not open is looked at by its path. A
        // folder opens too, but it is no month file.
        fd_ = place_.folder >= 0 ? ::openat(place_.folder, place_.name.c_str(), O_RDONLY | O_CLOEXEC)
                                 : ::open(place_.path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) close();
        if (fd_ < 0) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(std::filesystem::path(place_.path), error)) {
                settled_ = true;  // nothing to read; a file that appears changes the path's identity
                identity_ = look();
            }
            return;
        }
        identity_ = identityFromStat(st);
        settled_ = identitySettled(identity_, wallClockNs());
        size_ = std::max<int64_t>(0, identity_.size);
    }
    // Records first.. into `into` (`bytes` bytes) by positioned reads up to the file's end:
    // the number of whole records read.
    int32_t readRecords(uint8_t* into, int32_t first, std::size_t bytes) const {
        const auto offset = static_cast<off_t>(first - 1) * static_cast<off_t>(JobRecord::Size);
        std::size_t done = 0;
        while (done < bytes) {
            const ssize_t got = ::pread(fd_, into + done, bytes - done, offset + static_cast<off_t>(done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        return static_cast<int32_t>(done / JobRecord::Size);
    }

    MonthFilePlace place_;
    RunBuffer& buffer_;
    int fd_ = -1;
    FileIdentity identity_;
    bool settled_ = false;
    int64_t size_ = 0;
    int32_t first_ = 0, cached_ = 0;
};

// The month files of the archive folder, found by name ignoring case through one folder look
// for the run (a build or a search) instead of a search of the folder for each book and month.
// The folder is held open for the run: its files are opened and looked at by name within it.
class ArchiveFolder {
public:
    ArchiveFolder() : names_(jobArchiveFolder()), folderText_(names_.folder().native()) {
        if (!folderText_.empty()) folder_ = ::open(folderText_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~ArchiveFolder() {
        if (folder_ >= 0) ::close(folder_);
    }
    ArchiveFolder(const ArchiveFolder&) = delete;
    ArchiveFolder& operator=(const ArchiveFolder&) = delete;

    // The jobs a book's month file holds (0 when there is none, or it is no file). While the
    // folder has not been listed, the look at a file under its lower-case name (as the system
    // writes it) is the look by name and the look at its length in one.
    int32_t count(int book, const std::string& month) {
        const int key = keyOf(book, month);
        if (folder_ >= 0 && isMonthId(month) && !names_.listed() && found_.count(key) == 0) {
            const std::string name = lowerName(book, month);
            struct stat st {};
            if (::fstatat(folder_, name.c_str(), &st, 0) == 0) {
                found_.emplace(key, folderText_ + '/' + name);
                return S_ISREG(st.st_mode) ? platform::recordCountOf(st.st_size, JobRecord::Size) : 0;
            }
        }
        const std::string& path = find(book, month);
        struct stat st {};
        if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
        return platform::recordCountOf(static_cast<int64_t>(st.st_size), JobRecord::Size);
    }

    // The month file of a book and month, opened. While the folder has not been listed, a
    // file under its lower-case name is the one the look by name finds: opening it is that look.
    std::unique_ptr<JobFileHandle> open(int book, const std::string& month, RunBuffer& buffer) {
        const int key = keyOf(book, month);
        if (isMonthId(month) && !names_.listed() && !folderText_.empty() && found_.count(key) == 0) {
            std::string path = folderText_ + '/' + lowerName(book, month);
            auto handle = std::make_unique<JobFileHandle>(place(path), buffer);
            if (handle->opened()) {
                found_.emplace(key, std::move(path));
                return handle;
            }
        }
        return std::make_unique<JobFileHandle>(place(find(book, month)), buffer);
    }

private:
    static int keyOf(int book, const std::string& month) {
        return book * 10000 + (isMonthId(month) ? monthNumber(month) : 0);
    }
    static std::string lowerName(int book, const std::string& month) {
        std::string name = bookLetter(book) + "_yun" + month + ".dat";
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    // Empty when the folder holds no such file. Each book and month is looked for once in the
    // run: a build asks for a month file's count and then opens it, and a search comes back to
    // a month file whose handle it let go.
    const std::string& find(int book, const std::string& month) {
        const int key = keyOf(book, month);
        const auto known = found_.find(key);
        if (known != found_.end() && isMonthId(month)) return known->second;
        bool present = false;
        std::string path = names_.find(bookLetter(book) + "_yun" + month + ".dat", &present).native();
        return found_.insert_or_assign(key, present ? std::move(path) : std::string{}).first->second;
    }
    // A file of the folder is looked at through the folder's descriptor.
    MonthFilePlace place(const std::string& path) const {
        const bool inFolder = folder_ >= 0 && path.size() > folderText_.size() + 1 &&
                              path.compare(0, folderText_.size(), folderText_) == 0 &&
                              path[folderText_.size()] == '/' &&
                              path.find('/', folderText_.size() + 1) == std::string::npos;
        return {inFolder ? folder_ : -1, inFolder ? path.substr(folderText_.size() + 1) : std::string{}, path};
    }

    platform::FolderNames names_;
    std::string folderText_;
    int folder_ = -1;
    std::unordered_map<int, std::string> found_;  // whole paths by book and month; empty: none
};

// A build makes the library's last search stale: its result list is emptied (every record
// {0, 0}) with the index rebuilt, so that no reader takes the old hits' entry numbers for
// entries of the new index. A library never searched has no list to empty.
bool emptyResultList(int16_t library) {
    if (!RecordFile::exists(resultListPath(library))) return true;
    int32_t r = 0, unused = 0;
    return ResultListFile(CountRecords, r, library, unused);
}

// ---- Build access.

// The fast build keeps the new index in memory while it walks: the old index and the old
// result list stay whole on disk until the walk ends, and then both change as one (the
// folder's journal, engine/file_change_set.h), so that a kill, a full disk or a failing write
// leaves the old pair or the new pair, never an emptied list beside the old index.
class FastBuildAccess {
public:
    FastBuildAccess(int16_t library, int32_t limit) : library_(library) {
        index_->clear();
        index_->reserve(static_cast<std::size_t>(limit) * ColourLibraryRecord::Size);
    }
    bool ok() const { return ok_; }
    int32_t monthCount(int book, const std::string& month) { return archive_.count(book, month); }
    void openMonth(int book, const std::string& month) {
        job_.reset();
        job_ = archive_.open(book, month, *run_);
        pumped_ = false;
    }
    int32_t openedCount() const { return job_->count(); }
    void readJob(int32_t r, BuildFields& out) {
        // After events were let through the file is looked at again before its next record
        // is taken (a pump after its last record needs no look).
        if (pumped_) {
            job_->recheck();
            pumped_ = false;
        }
        // The month file in as few reads as its size allows (a walk takes every record).
        const platform::ConstBytes image = job_->read(r, BuildRunRecords);
        takeBuildFields(image.empty() ? platform::ConstBytes(blank_) : image, library_, out);
    }
    void writeEntry(int32_t i, const ColourLibraryRecord& entry) {
        const auto at = static_cast<std::size_t>(i - 1) * ColourLibraryRecord::Size;
        if (index_->size() < at + ColourLibraryRecord::Size) index_->resize(at + ColourLibraryRecord::Size);
        entry.encode(platform::Bytes(index_->data() + at, ColourLibraryRecord::Size));
    }
    void flush() {}
    void afterPump() { pumped_ = true; }
    // The walk is over: the emptied result list and the new index land together.
    void finish() {
        const auto indexPath = colourLibraryPath(library_);
        const auto listPath = resultListPath(library_);
        RecordRunChange change(indexPath.parent_path(), LibraryJournalName);
        if (RecordFile::exists(listPath)) {
            RecordFile list(listPath, codec::blankImage<ResultPairRecord>(), RecordFile::Open::ReadOnly);
            if (!list.ok()) {
                ok_ = false;
                return;
            }
            // Records 1..10000 blank; records beyond them stay, as the list's clearing leaves them.
            const std::vector<uint8_t> blank = codec::blankImage<ResultPairRecord>();
            std::vector<uint8_t> cleared;
            cleared.reserve(static_cast<std::size_t>(ResultListMaxRecord) * blank.size());
            for (int32_t r = 1; r <= ResultListMaxRecord; ++r) cleared.insert(cleared.end(), blank.begin(), blank.end());
            change.writeRun(listPath, list.byteLength(), 1, cleared, blank);
            listFiles().ResultPair = ResultPairRecord{};
        }
        change.replace(indexPath, std::move(*index_));
        ok_ = change.commit();
        *index_ = change.takeReplaced(indexPath);  // kept for the next build
    }

private:
    int16_t library_;
    ArchiveFolder archive_;
    KeptBuffer<std::vector<uint8_t>, 0> index_;
    KeptBuffer<RunBuffer, 1> run_;
    std::unique_ptr<JobFileHandle> job_;
    bool pumped_ = false;
    static constexpr int32_t BuildRunRecords = 1024;
    const std::array<uint8_t, JobRecord::Size> blank_{};  // a record that cannot be read: all zero
    bool ok_ = true;
};

// The call-by-call build: the result list emptied, then the index deleted and written entry
// by entry through the access routines (the reference the fast build's bytes are held to).
class CallBuildAccess {
public:
    CallBuildAccess(int16_t library, int32_t /*limit*/) : library_(library) {
        // The old hits are dropped before the old index: a list that cannot be emptied leaves
        // the index as it was.
        if (!emptyResultList(library_)) {
            ok_ = false;
            return;
        }
        int32_t r = 0;
        ColourLibraryFile(DeleteFile, r, library_);
        ok_ = ColourLibraryFile(CountRecords, r, library_);  // created empty
    }
    bool ok() const { return ok_; }
    int32_t monthCount(int book, const std::string& month) {
        shared().ArchiveBook.setText(bookLetter(book));
        int32_t n = 0;
        JobArchiveFile(CountRecords, n, month);
        return n;
    }
    void openMonth(int book, const std::string& month) {
        book_ = book;
        month_ = month;
        count_ = monthCount(book, month);
    }
    int32_t openedCount() const { return count_; }
    void readJob(int32_t r, BuildFields& out) {
        shared().ArchiveBook.setText(bookLetter(book_));
        int32_t at = r;
        jobArchive().JobBuffer = {};
        JobArchiveFile(ReadRecord, at, month_);
        const JobRecord& job = jobArchive().JobBuffer;
        out.curve = library_ == 1 ? job.StandardReflectance : job.BatchReflectance;
        out.marked = job.DeletionMark == "1";
    }
    void writeEntry(int32_t i, const ColourLibraryRecord& entry) {
        listFiles().LibraryBuffer = entry;
        int32_t at = i;
        ok_ = ColourLibraryFile(WriteRecord, at, library_) && ok_;
    }
    void flush() {}
    void afterPump() {}
    void finish() {}

private:
    int16_t library_;
    int book_ = 1;
    std::string month_;
    int32_t count_ = 0;
    bool ok_ = true;
};

template <class Access>
LibraryBuildResult buildWith(int16_t library, int32_t limit, int currentYear, const LibraryBuildCallback& progress,
                             const int16_t& stop) {
    library = libraryNumber(library);
    limit = std::clamp(limit, int32_t{1}, LibraryMostEntries);
    LibraryBuildResult result;
    Access access(library, limit);
    if (!access.ok()) {
        result.ok = false;
        return result;
    }
    LibraryBuildProgress p;
    auto report = [&](LibraryBuildProgress::Step step) {
        p.step = step;
        p.entries = result.entries;
        if (step == LibraryBuildProgress::Step::MonthFileDone) access.flush();
        if (progress) progress(p);
        if (step == LibraryBuildProgress::Step::Walking || step == LibraryBuildProgress::Step::MonthFileDone)
            access.afterPump();
    };
    auto ended = [&] { return result.entries >= limit || stop == 1; };

    BuildFields fields;
    for (int yi = 3; yi >= 0 && !ended(); --yi) {
        p.yearIndex = yi;
        p.year = currentYear - (3 - yi);
        report(LibraryBuildProgress::Step::Year);
        for (int m = 12; m >= 1 && !ended(); --m) {
            p.month = m;
            p.book = 0;
            p.record = 0;
            report(LibraryBuildProgress::Step::Month);
            const std::string month = monthId(p.year, m);
            std::array<int32_t, BooksPerMonth + 1> counts{};
            bool anyJob = false;
            for (int b = 1; b <= BooksPerMonth; ++b) anyJob = (counts[b] = access.monthCount(b, month)) > 0 || anyJob;
            if (!anyJob) {
                report(LibraryBuildProgress::Step::MonthEmpty);
                continue;
            }
            for (int b = 1; b <= BooksPerMonth && !ended(); ++b) {
                if (counts[b] <= 0) continue;  // this book holds no job in the month
                p.book = b;
                report(LibraryBuildProgress::Step::Book);
                access.openMonth(b, month);
                int sinceReport = 0;
                for (int32_t r = access.openedCount(); r >= 1; --r) {
                    p.record = r;
                    access.readJob(r, fields);
                    if (fields.marked || !colour::isPresent(fields.curve)) continue;
                    float L, a, bb;
                    // A curve without colour coordinates gives no entry (never another job's).
                    if (!colour::ReflectanceToLabOnly(fields.curve, L, a, bb)) continue;
                    ++result.entries;
                    access.writeEntry(result.entries, ColourLibraryRecord{L, a, bb, r, bookLetter(b), month});
                    if (++sinceReport >= EntriesPerPump) {
                        sinceReport = 0;
                        report(LibraryBuildProgress::Step::Walking);
                    }
                    if (ended()) break;
                }
                report(LibraryBuildProgress::Step::MonthFileDone);
            }
        }
    }
    access.flush();
    if (access.ok()) access.finish();
    result.stopped = stop == 1;
    result.ok = access.ok();
    return result;
}

// ---- Search access.

class FastSearchAccess {
public:
    explicit FastSearchAccess(int16_t library) {
        // Searching a library that was never built creates no index file.
        const auto path = colourLibraryPath(library);
        index_ = std::make_unique<RecordFile>(path, codec::blankImage<ColourLibraryRecord>(), RecordFile::Open::ReadOnly);
        resultPath_ = resultListPath(library);
        list_->assign(static_cast<std::size_t>(LibraryCountRecord) * ResultPairRecord::Size, 0);
    }
    ~FastSearchAccess() {
        jobs_.clear();  // before the run buffer they read into goes back
        last_ = nullptr;
    }
    FastSearchAccess(const FastSearchAccess&) = delete;
    FastSearchAccess& operator=(const FastSearchAccess&) = delete;

    int32_t entryCount() const { return index_->ok() ? index_->count() : 0; }
    // L*, a*, b* of entry e (the rest is read only for the entries that need their job).
    void readColour(int32_t e, float& L, float& a, float& b) {
        const auto image = entryImage(e);
        L = codec::getSingle(image, LibraryL);
        a = codec::getSingle(image, LibraryA);
        b = codec::getSingle(image, LibraryB);
    }
    // Whether entry e's job can be read, is not marked "1" and has the filters' texts. Read
    // from the entry's and the job's bytes in place, without texts made of them.
    bool jobQualifies(int32_t e, bool /*listing*/, const LibraryFilters& filters) {
        const auto image = entryImage(e);
        const int32_t record = platform::getI32(image, 12);
        // Book and month are a letter A-L and four digits in a sound index. Other bytes name
        // no month file, as their decoded texts would show (the full decoding is kept for
        // them all the same).
        int book = image[16] - 'A' + 1, month = 0;
        if (book >= 1 && book <= BooksPerMonth &&
            std::all_of(image.begin() + 17, image.begin() + 21, [](uint8_t c) { return c >= '0' && c <= '9'; })) {
            month = ((image[17] - '0') * 10 + (image[18] - '0')) * 100 + (image[19] - '0') * 10 + (image[20] - '0');
        } else {
            const ColourLibraryRecord entry = ColourLibraryRecord::decode(image);
            if (!isBook(entry.Book) || !isMonthId(entry.Month)) return false;
            book = entry.Book[0] - 'A' + 1;
            month = monthNumber(entry.Month);
        }
        if (!(record > 0)) return false;
        JobFileHandle& handle = monthFile(book, month);
        // After events were let through a file is looked at again before its next read.
        if (handle.checked != pumps_) {
            handle.recheck();
            handle.checked = pumps_;
        }
        // Entries of one month file follow each other downwards (the build's order): read in runs.
        const platform::ConstBytes job = handle.read(record, 16);
        if (job.empty() || job[JobMark] == '1') return false;  // the one-byte text "1"
        constexpr std::size_t at[4] = {JobColourNumber, JobProductName, JobMaterial, JobExtraText};
        for (std::size_t k = 0; k < 4; ++k)
            if (!filters[k].empty() && !cleanTextIs(job, at[k], 30, filters[k])) return false;
        return true;
    }
    bool slotUsed(int32_t s) const { return platform::getI16(*list_, offsetOf(s)) >= 1; }
    void writeSlot(int32_t s, const ResultPairRecord& pair) {
        pair.encode(platform::Bytes(list_->data() + offsetOf(s), ResultPairRecord::Size));
    }
    ResultPairRecord slot(int32_t s) const {
        return ResultPairRecord::decode(platform::ConstBytes(list_->data() + offsetOf(s), ResultPairRecord::Size));
    }
    void afterPump() { ++pumps_; }
    // Records 1..10000 as the search left them, with the target kept, through one change: a
    // kill leaves the last search's list and target or this one's, never a list cut to nothing
    // and never one beside the other's target. Records beyond them stay.
    bool finish(const LibrarySearchRequest& request) {
        const std::vector<uint8_t> blank = codec::blankImage<ResultPairRecord>();
        RecordBatch batch(LibraryJournalName);
        batch.putRun(resultPath_, 1, *list_, blank);
        if (!request.keptTarget.empty()) putSettingsRecords(batch, request.keptTargetFile, 1, request.keptTarget);
        return batch.commit();
    }

private:
    static std::size_t offsetOf(int32_t s) { return static_cast<std::size_t>(s - 1) * ResultPairRecord::Size; }
    // The index read in runs that grow as the scan goes on: a search whose list fills early
    // reads little, a scan of the whole index few times.
    platform::ConstBytes entryImage(int32_t e) {
        if (e < runFirst_ || e >= runFirst_ + runCount_) {
            runCount_ = std::min<int32_t>(runCount_ == 0 ? 512 : runCount_ * 2, 4096);
            if (indexRun_->size() < static_cast<std::size_t>(runCount_) * ColourLibraryRecord::Size)
                indexRun_->resize(static_cast<std::size_t>(runCount_) * ColourLibraryRecord::Size);
            index_->readRun(e, platform::Bytes(indexRun_->data(), static_cast<std::size_t>(runCount_) * ColourLibraryRecord::Size));
            runFirst_ = e;
        }
        return platform::ConstBytes(indexRun_->data() + static_cast<std::size_t>(e - runFirst_) * ColourLibraryRecord::Size,
                                    ColourLibraryRecord::Size);
    }
    // The open month file of a book (1-12) and month number; the last one asked for first.
    JobFileHandle& monthFile(int book, int month) {
        const int key = (book - 1) * 10000 + month;
        if (last_ && key == lastKey_) return *last_;
        // Few month files stay open at once (an index lists each month's entries together).
        if (jobs_.size() >= MostOpenMonthFiles && jobs_.count(key) == 0) jobs_.clear();
        auto& handle = jobs_[key];
        if (!handle) {
            if (!archive_) archive_ = std::make_unique<ArchiveFolder>();
            const char id[4] = {static_cast<char>('0' + month / 1000), static_cast<char>('0' + month / 100 % 10),
                                static_cast<char>('0' + month / 10 % 10), static_cast<char>('0' + month % 10)};
            handle = archive_->open(book, std::string(id, 4), *run_);
            handle->checked = pumps_;
        }
        last_ = handle.get();
        lastKey_ = key;
        return *handle;
    }

    std::unique_ptr<RecordFile> index_;
    std::filesystem::path resultPath_;
    KeptBuffer<std::vector<uint8_t>, 2> indexRun_;
    int32_t runFirst_ = 0, runCount_ = 0;
    std::unique_ptr<ArchiveFolder> archive_;  // listed once, at the first job read
    KeptBuffer<RunBuffer, 3> run_;
    static constexpr std::size_t MostOpenMonthFiles = 32;
    std::unordered_map<int, std::unique_ptr<JobFileHandle>> jobs_;  // by book and month
    JobFileHandle* last_ = nullptr;
    int lastKey_ = 0;
    int64_t pumps_ = 0;
    // The result list's records 1..10000 ({0, 0} is all zero bytes).
    KeptBuffer<std::vector<uint8_t>, 4> list_;
};

class CallSearchAccess {
public:
    explicit CallSearchAccess(int16_t library) : library_(library) {
        int32_t r = 0, unused = 0;
        ResultListFile(CountRecords, r, library_, unused);  // records 1..10000 := {0, 0}
    }
    int32_t entryCount() const {
        int32_t n = 0;
        ColourLibraryFile(CountRecords, n, library_);
        return n;
    }
    void readColour(int32_t e, float& L, float& a, float& b) {
        const ColourLibraryRecord entry = readEntry(e);
        L = entry.L;
        a = entry.a;
        b = entry.b;
    }
    ColourLibraryRecord readEntry(int32_t e) {
        int32_t at = e;
        ColourLibraryFile(ReadRecord, at, library_);
        return listFiles().LibraryBuffer;
    }
    bool jobQualifies(int32_t e, bool listing, const LibraryFilters& filters) {
        const ColourLibraryRecord entry = readEntry(e);
        if (!listing && !(entry.JobRecord > 0)) return false;
        JobRecord job;
        if (!readLibraryJob(entry, job)) return false;
        SearchFields fields;
        takeSearchFields(job, filters, fields);
        return !fields.marked && (!anyFilter(filters) || filtersMatch(filters, fields.texts));
    }
    bool slotUsed(int32_t s) const { return slot(s).Index >= 1; }
    void writeSlot(int32_t s, const ResultPairRecord& pair) {
        listFiles().ResultPair = pair;
        int32_t at = s, unused = 0;
        ok_ = ResultListFile(WriteRecord, at, library_, unused) && ok_;
    }
    ResultPairRecord slot(int32_t s) const {
        int32_t at = s, unused = 0;
        ResultListFile(ReadRecord, at, library_, unused);
        return listFiles().ResultPair;
    }
    void afterPump() {}
    bool finish(const LibrarySearchRequest& request) {
        return ok_ && (request.keptTarget.empty() || writeSettingsRecords(request.keptTargetFile, 1, request.keptTarget));
    }

private:
    int16_t library_;
    bool ok_ = true;
};

template <class Access>
LibrarySearchResult searchWith(const LibrarySearchRequest& request, const LibrarySearchCallback& progress,
                               const int16_t& stop) {
    const int16_t library = libraryNumber(request.library);
    Access access(library);
    LibrarySearchResult result;
    const bool listing = !request.byDifference;
    // A result pair addresses entries by a 16-bit number: later entries cannot be reported.
    const int32_t count = std::min(access.entryCount(), LibraryMostEntries);
    int32_t highest = 0, hits = 0;
    // The wanted colour's CMC weights, formed once for the whole scan.
    float wantedC = 0, wantedH = 0;
    colour::ChromaHue(request.a, request.b, wantedC, wantedH);
    const colour::CmcStandard wanted = colour::cmcStandard(request.L, request.a, request.b, wantedC, wantedH);
    for (int32_t e = 1; e <= count; ++e) {
        if (e % LibrarySearchPumpEvery == 0) {
            if (progress) progress({e, hits});
            access.afterPump();
            if (stop == 1) {
                result.stopped = true;
                break;
            }
        }
        float d = LibraryListingValue;
        if (!listing) {
            float L = 0, a = 0, b = 0;
            access.readColour(e, L, a, b);
            if (!(L > 0)) continue;
            d = colour::DeltaECmc(wanted, L, a, b);
            if (!(d <= request.limit)) continue;  // also a difference that is not a number
        }
        // A job that can no longer be read, one marked "1" or one whose texts differ from the
        // filters is never a hit.
        if (!access.jobQualifies(e, listing, request.filters)) continue;
        int32_t s = 0;
        if (listing) {
            s = hits + 1;
        } else {
            const double thousandths = platform::roundHalfEven(static_cast<double>(d) * 1000.0);
            s = static_cast<int32_t>(std::clamp(thousandths, 1.0, static_cast<double>(LibraryLastSlot)));
            while (s <= LibraryLastSlot && access.slotUsed(s)) ++s;
        }
        if (s > LibraryLastSlot) {  // no free slot: the list is full
            result.full = true;
            break;
        }
        access.writeSlot(s, ResultPairRecord{static_cast<int16_t>(e), d});
        highest = std::max(highest, s);
        ++hits;
    }
    // Packing: the slots in order become records 1..k.
    int32_t k = 0;
    for (int32_t j = 1; j <= highest; ++j) {
        const ResultPairRecord pair = access.slot(j);
        if (pair.Index > 0) access.writeSlot(++k, pair);
    }
    access.writeSlot(LibraryCountRecord, ResultPairRecord{static_cast<int16_t>(k), 0.0f});
    result.hits = k;
    result.ok = access.finish(request);
    if (progress) progress({count, k});
    return result;
}

}  // namespace

int32_t libraryEntryLimit(double typed) {
    if (!std::isfinite(typed)) return LibraryDefaultEntries;
    const double n = platform::roundHalfEven(typed);
    if (n < 1) return LibraryDefaultEntries;
    if (n > LibraryMostEntries) return LibraryMostEntries;
    return static_cast<int32_t>(n);
}

LibraryBuildResult buildColourLibrary(int16_t library, int32_t limit, int currentYear,
                                      const LibraryBuildCallback& progress, const int16_t& stop) {
    return buildWith<FastBuildAccess>(library, limit, currentYear, progress, stop);
}

LibraryBuildResult buildColourLibraryByCalls(int16_t library, int32_t limit, int currentYear,
                                             const LibraryBuildCallback& progress, const int16_t& stop) {
    return buildWith<CallBuildAccess>(library, limit, currentYear, progress, stop);
}

LibrarySearchResult searchColourLibrary(const LibrarySearchRequest& request, const LibrarySearchCallback& progress,
                                        const int16_t& stop) {
    return searchWith<FastSearchAccess>(request, progress, stop);
}

LibrarySearchResult searchColourLibraryByCalls(const LibrarySearchRequest& request,
                                               const LibrarySearchCallback& progress, const int16_t& stop) {
    return searchWith<CallSearchAccess>(request, progress, stop);
}

float libraryDifference(float L1, float a1, float b1, const ColourLibraryRecord& entry) {
    // The one difference shown, as the search forms it (CmcDifference's ΔE bit for bit).
    float C1 = 0, h1 = 0;
    colour::ChromaHue(a1, b1, C1, h1);
    return colour::DeltaECmc(colour::cmcStandard(L1, a1, b1, C1, h1), entry.L, entry.a, entry.b);
}

bool readLibraryJob(const ColourLibraryRecord& entry, JobRecord& job) {
    job = JobRecord{};
    jobArchive().JobBuffer = {};
    if (!isBook(entry.Book) || !isMonthId(entry.Month) || entry.JobRecord < 1) return false;
    shared().ArchiveBook.setText(entry.Book);
    int32_t count = 0, at = entry.JobRecord;
    if (!JobArchiveFile(CountRecords, count, entry.Month) || at > count) return false;
    // A partial last record is no job either.
    const FileIdentity id = identityOf(jobFilePath(entry.Book, entry.Month));
    if (id.size < 0 || static_cast<int64_t>(at) * static_cast<int64_t>(JobRecord::Size) > id.size) return false;
    if (!JobArchiveFile(ReadRecord, at, entry.Month)) return false;
    job = jobArchive().JobBuffer;
    return true;
}

}  // namespace tinctor::engine
