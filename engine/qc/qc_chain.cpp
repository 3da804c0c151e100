#include "engine/qc/qc_chain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "engine/qc/qc_file_change.h"
#include "engine/records/record_run_change.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace fs = std::filesystem;
using platform::RecordFile;

namespace {

// Code page 950 bytes, trimmed of blanks (and control bytes) at both ends, with the Latin
// capitals of single-byte characters made small; the trail byte of a double-byte character
// (which may fall in 'A'..'Z') is left alone.
std::string key(platform::ConstBytes bytes) {
    std::size_t first = 0, last = bytes.size();
    while (first < last && bytes[first] <= ' ') ++first;
    while (last > first && bytes[last - 1] <= ' ') --last;
    std::string out(bytes.begin() + static_cast<long>(first), bytes.begin() + static_cast<long>(last));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<uint8_t>(out[i]);
        if (b >= 0x81 && b <= 0xFE) {
            ++i;  // lead byte: skip its trail byte
        } else if (b >= 'A' && b <= 'Z') {
            out[i] = static_cast<char>(b - 'A' + 'a');
        }
    }
    return out;
}

// Whether the key of `bytes` is `wanted` (a key already), without making the key.
bool sameKey(platform::ConstBytes bytes, const std::string& wanted) {
    std::size_t first = 0, last = bytes.size();
    while (first < last && bytes[first] <= ' ') ++first;
    if (first == last || wanted.empty()) return first == last && wanted.empty();
    // Most records differ at their first character: tell them before finding the end.
    const uint8_t lead = bytes[first];
    if (static_cast<uint8_t>(wanted[0]) != (lead >= 'A' && lead <= 'Z' ? lead - 'A' + 'a' : lead)) return false;
    while (last > first && bytes[last - 1] <= ' ') --last;
    if (last - first != wanted.size()) return false;
    for (std::size_t i = first, k = 0; i < last; ++i, ++k) {
        uint8_t b = bytes[i];
        if (b >= 0x81 && b <= 0xFE && i + 1 < last) {
            if (static_cast<uint8_t>(wanted[k]) != b || static_cast<uint8_t>(wanted[k + 1]) != bytes[i + 1]) return false;
            ++i;
            ++k;
            continue;
        }
        if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b - 'A' + 'a');
        if (static_cast<uint8_t>(wanted[k]) != b) return false;
    }
    return true;
}

std::string keyOf(const std::string& utf8) {
    const std::vector<uint8_t> bytes = platform::encodeCp950(utf8);
    return key(bytes);
}

bool matches(const QcStandardRecord& s, const QcStandardKeys& k) {
    if (k.name.empty() || key(s.Name.bytes()) != k.name) return false;
    if (!k.kind.empty() && key(s.Kind.bytes()) != k.kind) return false;
    for (long i = 1; i <= 4; ++i) {
        const std::string& f = k.fields[static_cast<std::size_t>(i - 1)];
        if (!f.empty() && key(s.Fields[i].bytes()) != f) return false;
    }
    return true;
}

void putStandardTexts(QcStandardRecord& s, const QcStandardTexts& t) {
    s.Name.setText(platform::trimmed(t.name));
    s.Kind.setText(platform::trimmed(t.kind));
    for (long i = 1; i <= 4; ++i) s.Fields[i].setText(platform::trimmed(t.fields[static_cast<std::size_t>(i - 1)]));
}

std::array<uint8_t, QcBatchRecord::Size> imageOf(const QcBatchRecord& r) {
    std::array<uint8_t, QcBatchRecord::Size> image{};
    r.encode(image);
    return image;
}

}  // namespace

namespace {

// The chain walk on an open batch file.
void walkChainIn(const RecordFile& file, const QcStandardRecord& standard, std::vector<QcChainEntry>& chain) {
    chain.clear();
    if (standard.BatchCount == 0 || standard.FirstBatch <= 0) return;
    std::array<uint8_t, QcBatchRecord::Size> image{};
    int32_t r = standard.FirstBatch;
    for (int32_t n = 0; r > 0 && n < QcChainWalkLimit && n < standard.BatchCount; ++n) {
        file.read(r, image);  // a record past the end reads blank: slot 0 ends the chain
        const QcBatchRecord batch = QcBatchRecord::decode(image);
        if (batch.Slot == 0) break;
        chain.push_back({r, batch.Slot});
        r = batch.Next;
    }
}

}  // namespace

bool walkQcChain(int16_t year, const QcStandardRecord& standard, std::vector<QcChainEntry>& chain) {
    chain.clear();
    if (standard.BatchCount == 0 || standard.FirstBatch <= 0) return true;
    const auto path = qcBatchPath(year);
    RecordFile file(path, codec::blankImage<QcBatchRecord>(), RecordFile::Open::ReadOnly);
    if (!file.ok()) return !path.empty() && !RecordFile::exists(path);
    walkChainIn(file, standard, chain);
    return true;
}

bool copyQcChain(int16_t year, const QcStandardRecord& standard, ScratchLinkTable& links, int32_t& copied) {
    copied = 0;
    for (long s = 1; s <= 1000; ++s) links[s] = 0;
    std::vector<QcChainEntry> chain;
    const bool ok = walkQcChain(year, standard, chain);
    // The list as record images: blank slots, and each copied batch byte for byte.
    constexpr std::size_t L = QcBatchRecord::Size;
    const std::vector<uint8_t> blank = codec::blankImage<QcBatchRecord>();
    std::vector<uint8_t> images(static_cast<std::size_t>(ScratchListSlots) * L);
    for (std::size_t at = 0; at < images.size(); at += L) std::copy(blank.begin(), blank.end(), images.begin() + static_cast<long>(at));
    if (!chain.empty()) {
        RecordFile file(qcBatchPath(year), blank, RecordFile::Open::ReadOnly);
        for (const QcChainEntry& e : chain) {
            // A slot outside the scratch list (a damaged record) cannot be shown: skipped.
            if (e.slot < 1 || e.slot > ScratchListSlots) continue;
            file.read(e.record, platform::Bytes(images.data() + static_cast<std::size_t>(e.slot - 1) * L, L));
            // A damaged chain may name a slot twice (or loop): the list shows one batch there.
            if (links[e.slot] == 0) ++copied;
            links[e.slot] = e.record;
        }
    }
    RecordFile list(qcBatchPath(0), blank);
    return list.ok() && list.writeRun(1, images, ScratchListSlots) && ok;
}

namespace {

const std::vector<uint8_t>& blankBatchImage() {
    static const std::vector<uint8_t> blank = codec::blankImage<QcBatchRecord>();
    return blank;
}

// The day's log line appended after the log's last whole record (a torn tail of an append
// that was cut off is written over), as the log routine appends.
bool stageDayLog(platform::FolderNames& folder, const QcDayLogLine& log, RecordRunChange& change) {
    const std::string name = qcDailyLogName(log.year, log.month, log.day);
    if (name.empty()) return false;
    bool present = false;
    const fs::path path = folder.find(name, &present);
    int64_t length = -1;
    if (present) {
        RecordFile file(path, codec::blankImage<QcDailyLogRecord>(), RecordFile::Open::ReadOnly);
        if (!file.ok()) return false;
        length = file.byteLength();
    }
    const int64_t target = std::max<int64_t>(length, 0) / static_cast<int64_t>(QcDailyLogRecord::Size) + 1;
    if (target > QcDailyLogMaxRecord) return false;
    std::array<uint8_t, QcDailyLogRecord::Size> image{};
    log.line.encode(image);
    change.writeRun(path, length, static_cast<int32_t>(target), image, codec::blankImage<QcDailyLogRecord>());
    return true;
}

// The scratch list's 448 slots emptied, over the list as it is on disk.
bool stageEmptiedScratchList(platform::FolderNames& folder, RecordRunChange& change) {
    // Looked at afresh: the filing's read of the list removes a list file found empty.
    const fs::path path = folder.find(qcBatchName(0));
    int64_t length = -1;
    if (RecordFile::exists(path)) {
        RecordFile file(path, blankBatchImage(), RecordFile::Open::ReadOnly);
        if (!file.ok()) return false;
        length = file.byteLength();
    }
    change.writeRun(path, length, 1, emptiedScratchListImages(), blankBatchImage());
    return true;
}

// The buffers of a filing (some 190 KB), kept from one filing to the next: allocated and freed
// each time, the allocator handed them back to the system and faulted them in again, which
// cost many times the filing's own work.
struct FilingBuffers {
    ScratchList slots;
    std::vector<QcBatchRecord> appended;
    std::vector<uint8_t> images;
};
FilingBuffers& filingBuffers() {
    thread_local const std::unique_ptr<FilingBuffers> buffers = std::make_unique<FilingBuffers>();
    return *buffers;
}
}  // namespace

namespace {

// One file of a filing, resolved and opened once for its count and its reads; its writes are
// staged into the filing's change. A missing file is made only by the change. A file found
// without a byte and left so when the filing ends is removed, as the count of the file
// routines removes it.
class FilingFile {
public:
    // `present`: whether the folder's look found the file (a file found missing is not opened).
    FilingFile(std::filesystem::path path, bool present, std::vector<uint8_t> blank)
        : path_(std::move(path)), blank_(std::move(blank)) {
        if (path_.empty() || !present) return;
        file_.emplace(path_, blank_, RecordFile::Open::ExistingOnly);
        if (file_->ok()) return;
        file_.reset();
        // A missing file (or a folder) counts no record; a file that opens only for reading is
        // counted and read, and its writes fail.
        if (!RecordFile::exists(path_)) return;
        file_.emplace(path_, blank_, RecordFile::Open::ReadOnly);
        failed_ = !file_->ok();
    }
    ~FilingFile() {
        if (!file_) return;
        const bool empty = file_->ok() && file_->byteLength() == 0;
        file_.reset();
        if (empty) RecordFile::remove(path_);
    }
    FilingFile(const FilingFile&) = delete;
    FilingFile& operator=(const FilingFile&) = delete;

    // The file could not be opened although it is there.
    bool failed() const { return failed_ || path_.empty(); }
    int32_t count() const { return file_ ? file_->count() : 0; }
    // The open file for reads (nullptr while the file is missing: everything reads blank).
    const RecordFile* reader() const { return file_ ? &*file_ : nullptr; }

    // Its bytes now; -1 while it is missing (a change that writes it makes it).
    int64_t length() const { return file_ ? file_->byteLength() : -1; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<uint8_t> blank_;
    std::optional<RecordFile> file_;
    bool failed_ = false;
};

}  // namespace

QcFileOutcome fileQcStandard(int16_t year, int32_t record, const QcStandardTexts& texts,
                             const colour::Curve& standardPercent, bool saveAsNew, ScratchLinkTable& links,
                             int32_t& count, int32_t* filedAs, const QcDayLogLine* log, bool emptyScratchList) {
    count = 0;
    if ((!saveAsNew && (record < 1 || record > QcStandardMaxRecord)) || year < 1) return QcFileOutcome::Refused;
    QcFiles& q = qcFiles();
    // The files of a filing are found in the QC folder once (it is listed at most once) and
    // each is opened once; what the filing writes lands as one change of the folder.
    const fs::path qcFolder = qcFolderPath();
    platform::FolderNames folder(qcFolder);
    bool present = false;
    fs::path path = folder.find(qcStandardName(year), &present);
    FilingFile standards(std::move(path), present, codec::blankImage<QcStandardRecord>());
    if (standards.failed()) return QcFileOutcome::Failed;
    const int32_t n = standards.count();
    // Save as new never writes over a standard: its record follows the year's last.
    if (saveAsNew) record = n + 1;
    if (record > QcStandardMaxRecord) return QcFileOutcome::Refused;
    QcStandardRecord standard;
    bool wasEmpty = false;
    if (record <= n) {
        std::array<uint8_t, QcStandardRecord::Size> image{};
        standards.reader()->read(record, image);
        standard = QcStandardRecord::decode(image);
        q.QcStandardBuffer = standard;
        wasEmpty = standard.BatchCount == 0;
    }
    putStandardTexts(standard, texts);

    // A batch file that cannot be opened fails the filing where its walk or its count would.
    path = folder.find(qcBatchName(year), &present);
    FilingFile batchFile(std::move(path), present, codec::blankImage<QcBatchRecord>());
    // The chain the standard keeps: none for a new chain.
    std::vector<QcChainEntry> chain;
    const bool newChain = wasEmpty || record > n || saveAsNew;
    if (newChain) {
        for (long s = 1; s <= 1000; ++s) links[s] = 0;
        standard.FirstBatch = standard.LastBatch = 0;
    } else if (batchFile.failed()) {
        return QcFileOutcome::Failed;
    } else if (batchFile.reader()) {
        walkChainIn(*batchFile.reader(), standard, chain);
    }
    if (!newChain) {
        // Batches are rewritten in place only where they belong to this standard's chain: a
        // list loaded from another standard (or another year) never writes into this one.
        std::set<int32_t> own;
        for (const QcChainEntry& e : chain) own.insert(e.record);
        for (long s = 1; s <= ScratchListSlots; ++s)
            if (links[s] > 0 && !own.count(links[s])) return QcFileOutcome::Refused;
    }

    FilingBuffers& buffers = filingBuffers();
    ScratchList* const slots = &buffers.slots;
    if (!readScratchList(folder.find(qcBatchName(0)), *slots)) return QcFileOutcome::Failed;

    // Chain batches that the list does not hold stay where they are and keep their slots.
    std::set<int32_t> listed;
    for (long s = 1; s <= ScratchListSlots; ++s)
        if (links[s] > 0 && (*slots)[s].Curve[3] >= 1) listed.insert(links[s]);
    int32_t kept = 0, highestSlot = 0;
    for (const QcChainEntry& e : chain) {
        highestSlot = std::max<int32_t>(highestSlot, e.slot);
        if (!listed.count(e.record)) ++kept;
    }

    std::vector<std::pair<int32_t, QcBatchRecord>> inPlace;
    std::vector<QcBatchRecord>& appended = buffers.appended;
    appended.clear();
    appended.reserve(static_cast<std::size_t>(ScratchListSlots));
    int32_t nextSlot = highestSlot;
    for (long s = 1; s <= ScratchListSlots; ++s) {
        if ((*slots)[s].Curve[3] < 1) continue;
        QcBatchRecord b = (*slots)[s];
        if (links[s] > 0) {
            b.Slot = static_cast<int16_t>(s);
            inPlace.push_back({links[s], b});
        } else {
            const int32_t slot = kept > 0 ? ++nextSlot : static_cast<int32_t>(s);
            if (slot > ScratchListSlots) return QcFileOutcome::Refused;
            b.Slot = static_cast<int16_t>(slot);
            appended.push_back(b);
        }
    }
    const int32_t total = kept + static_cast<int32_t>(inPlace.size() + appended.size());
    if (total > QcChainMaxBatches) return QcFileOutcome::Refused;

    if (batchFile.failed()) return QcFileOutcome::Failed;
    const int32_t m = batchFile.count();
    if (static_cast<int64_t>(m) + static_cast<int64_t>(appended.size()) > QcBatchMaxRecord) return QcFileOutcome::Refused;

    // The new batches link to one another in slot order; the last ends the chain.
    for (std::size_t i = 0; i < appended.size(); ++i)
        appended[i].Next = i + 1 < appended.size() ? m + 2 + static_cast<int32_t>(i) : 0;

    RecordRunChange change(qcFolder, QcJournalName);
    const std::vector<uint8_t>& blankBatch = blankBatchImage();
    for (const auto& [r, b] : inPlace) {
        if (r > QcBatchMaxRecord) return QcFileOutcome::Failed;
        change.writeRun(batchFile.path(), batchFile.length(), r, imageOf(b), blankBatch);
    }
    if (!appended.empty()) {
        std::vector<uint8_t>& images = buffers.images;
        images.resize(appended.size() * QcBatchRecord::Size);
        for (std::size_t i = 0; i < appended.size(); ++i)
            appended[i].encode(platform::Bytes(images.data() + i * QcBatchRecord::Size, QcBatchRecord::Size));
        change.writeRun(batchFile.path(), batchFile.length(), m + 1, images, blankBatch);
        // The chain's last batch links to the first new one (as rewritten above when the list
        // holds it).
        const int32_t last = chain.empty() ? 0 : chain.back().record;
        if (last > 0) {
            QcBatchRecord tail;
            const auto listed = std::find_if(inPlace.begin(), inPlace.end(), [&](const auto& e) { return e.first == last; });
            if (listed != inPlace.end()) {
                tail = listed->second;
            } else {
                std::array<uint8_t, QcBatchRecord::Size> image{};
                batchFile.reader()->read(last, image);
                tail = QcBatchRecord::decode(image);
            }
            tail.Next = m + 1;
            change.writeRun(batchFile.path(), batchFile.length(), last, imageOf(tail), blankBatch);
        }
        if (standard.FirstBatch == 0 || chain.empty()) standard.FirstBatch = m + 1;
        standard.LastBatch = m + static_cast<int32_t>(appended.size());
    } else if (!chain.empty()) {
        standard.LastBatch = chain.back().record;
    }

    standard.BatchCount = static_cast<int16_t>(total);
    storeReflectance(standard.Curve, standardPercent);
    q.QcStandardBuffer = standard;
    std::array<uint8_t, QcStandardRecord::Size> image{};
    standard.encode(image);
    change.writeRun(standards.path(), standards.length(), record, image, codec::blankImage<QcStandardRecord>());
    if (log && !stageDayLog(folder, *log, change)) return QcFileOutcome::Failed;
    if (emptyScratchList && !stageEmptiedScratchList(folder, change)) return QcFileOutcome::Failed;
    if (!change.commit()) return QcFileOutcome::Failed;
    count = total;
    if (filedAs) *filedAs = record;
    return QcFileOutcome::Filed;
}

QcStandardKeys qcStandardKeys(const QcStandardQuery& q) {
    QcStandardKeys k{keyOf(q.name), keyOf(q.kind), {}};
    for (std::size_t i = 0; i < 4; ++i) k.fields[i] = keyOf(q.fields[i]);
    return k;
}

bool qcStandardImageMatches(platform::ConstBytes image, const QcStandardKeys& k) {
    constexpr std::size_t Name = 0, Kind = 30, Fields = 60, FieldWidth = 20;
    if (k.name.empty() || !sameKey(image.subspan(Name, 30), k.name)) return false;
    if (!k.kind.empty() && !sameKey(image.subspan(Kind, 30), k.kind)) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!k.fields[i].empty() && !sameKey(image.subspan(Fields + i * FieldWidth, FieldWidth), k.fields[i])) return false;
    return true;
}

bool qcStandardMatches(const QcStandardRecord& standard, const QcStandardQuery& query) {
    return matches(standard, qcStandardKeys(query));
}

KeptFileImage& keptQcStandards() {
    static KeptFileImage image;
    return image;
}

bool searchQcStandards(int16_t year, const QcStandardQuery& query, std::vector<int32_t>& hits, int32_t maxHits,
                       int32_t pumpEvery, const std::function<bool(int32_t record, int32_t hits)>& progress) {
    hits.clear();
    const QcStandardKeys keys = qcStandardKeys(query);
    if (keys.name.empty()) return true;
    KeptFileImage& kept = keptQcStandards();
    const KeptFileImage::Outcome outcome = kept.refreshDrivePath(qcStandardDrivePath(year));
    if (outcome != KeptFileImage::Outcome::Read) return outcome == KeptFileImage::Outcome::Missing;
    constexpr std::size_t L = QcStandardRecord::Size;
    const platform::ConstBytes all = kept.bytes();
    // Counted as the record file counts; a partial last record reads blank and matches nothing.
    const int32_t count = platform::recordCountOf(static_cast<int64_t>(all.size()), L);
    const int32_t whole = static_cast<int32_t>(all.size() / L);
    int32_t sincePump = 0;
    pumpEvery = std::max(pumpEvery, 1);
    for (int32_t r = count; r >= 1; --r) {
        if (r <= whole && qcStandardImageMatches(all.subspan(static_cast<std::size_t>(r - 1) * L, L), keys)) {
            if (static_cast<int32_t>(hits.size()) >= maxHits) return true;
            hits.push_back(r);
            if (progress && !progress(r, static_cast<int32_t>(hits.size()))) return true;
        }
        if (++sincePump >= pumpEvery) {
            sincePump = 0;
            if (progress && !progress(r, static_cast<int32_t>(hits.size()))) return true;
        }
    }
    return true;
}

std::string greyScaleGrade(float d, const GreyScaleLimits& t) {
    static const char* const grades[] = {"5", "4-5", "4", "3-4", "3", "2-3", "2", "1-2"};
    for (long i = 1; i <= 8; ++i)
        if (d <= t[i]) return grades[i - 1];
    return "1";
}

GreyScaleLimits defaultGreyScaleLimits() {
    GreyScaleLimits t;
    const float defaults[] = {0.4f, 0.99f, 1.99f, 2.85f, 3.8f, 5.2f, 7.3f, 10.2f, 14.6f};
    t[0] = 0;
    for (long i = 1; i <= 9; ++i) t[i] = defaults[i - 1];
    return t;
}

float greyScaleLimitOr(double stored, float fallback) {
    if (!std::isfinite(stored) || stored == 0 || stored > 50) return fallback;
    return static_cast<float>(stored);
}

float toleranceOrDefault(float stored) { return std::isfinite(stored) && toleranceAccepted(stored) ? stored : 1.0f; }

}  // namespace tinctor::engine
