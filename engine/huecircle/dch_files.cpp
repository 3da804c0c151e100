// The hue-circle dye data (dyes and three-dye sets) and the auxiliaries file.
#include <array>
#include <cctype>

#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/records/typed_record_file.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace tinctor::engine {

namespace {

constexpr int16_t DchFindByName = 7;
constexpr int16_t NoAction = -1;
constexpr int32_t AuxiliaryMaxRecord = 608;  // 19 pages of 32

std::string upperCase(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads records 1..last into `buffer` until `matches` holds; the record number, or 0. The
// buffer keeps the last record read.
template <class Record, class Match>
int32_t findRecord(const std::filesystem::path& path, int32_t fullSize, int32_t last, Record& buffer, Match matches,
                   bool& ok) {
    platform::RecordFile file(path, codec::blankImage<Record>());
    ok = file.ok();
    if (!ok) return 0;
    const int32_t count = extendToSize(file, fullSize);
    // Read in runs of records (one system call each), decoded one by one in order.
    constexpr int32_t Run = 64;
    std::array<uint8_t, Record::Size * Run> run{};
    const int32_t end = std::min(count, last);
    for (int32_t first = 1; first <= end; first += Run) {
        const int32_t n = std::min(Run, end - first + 1);
        file.readRun(first, platform::Bytes(run.data(), Record::Size * static_cast<std::size_t>(n)));
        for (int32_t k = 0; k < n; ++k) {
            buffer = Record::decode(platform::ConstBytes(run.data() + Record::Size * static_cast<std::size_t>(k), Record::Size));
            if (matches(buffer)) return first + k;
        }
    }
    return 0;
}

}  // namespace

namespace {
// A SAVE of the hue-circle dye data cut off in its change is completed or removed before either
// file is looked at.
std::filesystem::path dchPath(const char* name) {
    std::filesystem::path path = platform::hostPath(shared().DataRoot + "\\" + name);
    recoverRecordChanges(path.parent_path());
    return path;
}
}  // namespace

std::filesystem::path dchDyeSetPath() { return dchPath("DCHR2.dat"); }
std::filesystem::path dchDyePath() { return dchPath("DCHR.dat"); }

void putDchDyeSet(RecordBatch& batch, int32_t record, const DchDyeSetRecord& set) {
    putTypedRecord(batch, dchDyeSetPath(), record, {DchDyeSetRecords, DchDyeSetRecords}, set);
}

void putDchDye(RecordBatch& batch, int32_t record, const DchDyeRecord& dye) {
    putTypedRecord(batch, dchDyePath(), record, {DchDyeRecords, DchDyeRecords}, dye);
}
std::filesystem::path auxiliaryChemicalPath() { return platform::hostPath(shared().DataRoot + "\\DAT\\Thhzz.dat"); }

bool DchDyeSetFile(int16_t mode, int32_t& record) {
    if (mode == CountRecords) mode = NoAction;  // the set file has no count mode
    return typedRecordCall(dchDyeSetPath(), mode, record, {DchDyeSetRecords, DchDyeSetRecords},
                           listFiles().DchDyeSetBuffer);
}

bool DchDyeFile(int16_t mode, int32_t& record, std::string_view name) {
    auto& buffer = listFiles().DchDyeBuffer;
    if (mode == DchFindByName) {
        record = 0;
        if (name.empty()) return true;
        bool ok = true;
        record = findRecord(dchDyePath(), DchDyeRecords, DchDyeRecords, buffer,
                            [&](const DchDyeRecord& dye) { return dye.Code == name; }, ok);
        return ok;
    }
    if (mode == CountRecords) mode = NoAction;  // nor has the dye file
    return typedRecordCall(dchDyePath(), mode, record, {DchDyeRecords, DchDyeRecords}, buffer);
}

bool AuxiliaryChemicalFile(int16_t mode, int32_t& record, int16_t& flag, std::string& name) {
    flag = 0;
    auto& buffer = listFiles().AuxiliaryRecord;
    if (mode == DchFindByName) {
        name = upperCase(name);
        bool ok = true;
        record = findRecord(auxiliaryChemicalPath(), 0, INT32_MAX, buffer,
                            [&](const AuxiliaryChemicalRecord& r) { return upperCase(r.code()) == name; }, ok);
        return ok;
    }
    if (mode == DeleteFile) mode = NoAction;  // the auxiliaries are never deleted from here
    return typedRecordCall(auxiliaryChemicalPath(), mode, record, {0, AuxiliaryMaxRecord}, buffer);
}

}  // namespace tinctor::engine
