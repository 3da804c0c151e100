#include "engine/huecircle/hue_shift_table.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/host_path.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {

using platform::finiteSingle;

// A record the displays can use: finiteSingle, a level above 6, a scale within 0..1000 and a hue
// within 0..720. Any other record (zeros of a blank file, a torn write, NaN) is read as the
// neutral record, so a damaged table never draws black or wild spots.
bool usable(const HueShiftRecord& r) {
    return finiteSingle(r.Level) && finiteSingle(r.ChromaScale) && finiteSingle(r.DisplayedHue) && finiteSingle(r.RecordHue) &&
           r.Level > 6 && r.ChromaScale >= 0 && r.ChromaScale <= 1000 && r.DisplayedHue >= 0 &&
           r.DisplayedHue <= 720;
}

void put(HueShiftTable& table, int32_t i, const HueShiftRecord& r) {
    table.Level[i] = r.Level;
    table.ChromaScale[i] = r.ChromaScale;
    table.DisplayedHue[i] = r.DisplayedHue >= 360 ? r.DisplayedHue - 360 : r.DisplayedHue;
}

HueShiftTable neutralTable(int16_t level) {
    HueShiftTable table;
    for (int32_t i = 1; i <= HueShiftRecords; ++i) put(table, i, HueShiftRecord::neutral(level, i));
    return table;
}

std::vector<uint8_t> blankRecord() { return std::vector<uint8_t>(HueShiftRecord::Size, 0); }

HueShiftSource sourceOf(const std::filesystem::path& path) {
    HueShiftSource source;
    source.file = identityOf(path);
    if (source.file.size < 0) source.folder = identityOf(path.parent_path());
    return source;
}

// File times advance in clock ticks: a file changed within the tick of its last change could
// keep its time and size. Only a table whose file (or folder) has not changed for a while is
// kept; a fresh one is read again at the next load.
constexpr int64_t SettledNs = 2'000'000'000;

bool settled(const HueShiftSource& source) {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const int64_t now = static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    const FileIdentity& looked = source.file.size >= 0 ? source.file : source.folder;
    return looked.size < 0 || looked.modified < now - SettledNs;
}

bool isLevel(int16_t level) { return level >= HueShiftFirstLevel && level <= HueShiftLastLevel; }

// Forgets what is kept of a level after a change through this routine.
void forget(int16_t level) {
    auto& state = hueShiftTables();
    state.kept[static_cast<std::size_t>((level - HueShiftFirstLevel) / 2)].valid = false;
    if (state.Table.Level[0] == level) state.Table.Level[0] = 0;
}

// Whole records on file (a torn tail does not count: the completion writes over it).
int32_t wholeRecords(const RecordFile& file) {
    return static_cast<int32_t>(file.byteLength() / static_cast<int64_t>(HueShiftRecord::Size));
}

// Appends neutral records after the whole records the file holds, up to 720, in one write;
// the records it holds are the sibling program's and stay as they are.
void complete(RecordFile& file, int16_t level) {
    const int32_t held = wholeRecords(file);
    if (held >= HueShiftRecords) return;
    forget(level);
    std::vector<uint8_t> image(static_cast<std::size_t>(HueShiftRecords - held) * HueShiftRecord::Size);
    for (int32_t i = held + 1; i <= HueShiftRecords; ++i)
        HueShiftRecord::neutral(level, i).encode(platform::Bytes(image).subspan(
            static_cast<std::size_t>(i - held - 1) * HueShiftRecord::Size, HueShiftRecord::Size));
    file.writeRun(held + 1, image, HueShiftRecords);
}

// Opens a level's file as every call of the access routine does: completed when its folder
// exists and it is writable, read-only when it is only readable. Not opened (and nothing
// created) when neither the file nor its folder exists.
std::unique_ptr<RecordFile> openCompleted(const std::filesystem::path& path, const HueShiftSource& source,
                                          int16_t level) {
    auto& state = hueShiftTables();
    if (path.empty() || (source.file.size < 0 && source.folder.size < 0)) return nullptr;
    ++state.FileOpens;
    auto file = std::make_unique<RecordFile>(path, blankRecord(), RecordFile::Open::CreateIfMissing);
    if (!file->ok() && source.file.size >= 0)
        file = std::make_unique<RecordFile>(path, blankRecord(), RecordFile::Open::ReadOnly);
    if (!file->ok()) return nullptr;
    if (wholeRecords(*file) < HueShiftRecords) complete(*file, level);
    return file;
}

bool load(int16_t level) {
    auto& state = hueShiftTables();
    const auto path = hueShiftPath(level);
    HueShiftSource source = sourceOf(path);
    ++state.FileLooks;
    auto& kept = state.kept[static_cast<std::size_t>((level - HueShiftFirstLevel) / 2)];
    if (state.UseTableCache && kept.valid && kept.source == source) {
        state.Table = kept.table;
        return kept.fromFile;
    }

    HueShiftTable table = neutralTable(level);
    bool read = false;
    if (auto file = openCompleted(path, source, level)) {
        std::vector<uint8_t> image(HueShiftRecords * HueShiftRecord::Size);
        file->readRun(1, image);  // records it cannot give back read as zeros: neutral
        for (int32_t i = 1; i <= HueShiftRecords; ++i) {
            const auto r = HueShiftRecord::decode(
                platform::ConstBytes(image).subspan(static_cast<std::size_t>(i - 1) * HueShiftRecord::Size,
                                                    HueShiftRecord::Size));
            if (usable(r)) put(table, i, r);
        }
        read = true;
        source = HueShiftSource{identityOf(*file), {}};  // as left by the completion
    }
    kept.valid = settled(source);
    kept.fromFile = read;
    kept.source = source;
    kept.table = table;
    state.Table = table;
    return read;
}

}  // namespace

HueShiftRecord HueShiftRecord::decode(platform::ConstBytes b) {
    HueShiftRecord r;
    r.Level = platform::getF32(b, 0);
    r.ChromaScale = platform::getF32(b, 4);
    r.DisplayedHue = platform::getF32(b, 8);
    r.RecordHue = platform::getF32(b, 12);
    return r;
}

void HueShiftRecord::encode(platform::Bytes b) const {
    platform::putF32(b, 0, Level);
    platform::putF32(b, 4, ChromaScale);
    platform::putF32(b, 8, DisplayedHue);
    platform::putF32(b, 12, RecordHue);
}

HueShiftRecord HueShiftRecord::neutral(int16_t level, int32_t i) {
    const float hue = static_cast<float>(i - 1) * 0.5f;
    return {static_cast<float>(level), HueShiftDefaultScale, hue, hue};
}

HueShiftTables& hueShiftTables() {
    static HueShiftTables state;
    return state;
}

std::filesystem::path hueShiftPath(int16_t level) {
    char name[32];
    std::snprintf(name, sizeof name, "D:\\WUDA7120\\HZH%02d.DAT", static_cast<int>(level));
    return platform::hostPath(name);
}

bool HueShiftTableFile(int16_t mode, int32_t& record, int16_t& level) {
    if (!isLevel(level)) level = HueShiftDefaultLevel;
    auto& state = hueShiftTables();
    if (mode == HueShiftLoad) {
        const bool read = load(level);
        state.Table.Level[0] = level;
        return read;
    }
    const auto path = hueShiftPath(level);
    if (mode == HueShiftDelete) {
        forget(level);
        return RecordFile::remove(path);
    }
    if (mode != HueShiftCount && mode != HueShiftRead && mode != HueShiftWrite) return false;
    const HueShiftSource source = sourceOf(path);
    ++state.FileLooks;
    auto file = openCompleted(path, source, level);
    if (!file) {
        if (mode == HueShiftCount) record = 0;
        return false;
    }
    std::array<uint8_t, HueShiftRecord::Size> image{};
    switch (mode) {
        case HueShiftCount:
            record = file->count();
            return true;
        case HueShiftRead: {
            const bool ok = record > 0 && file->read(record, image);
            state.HueShiftBuffer = HueShiftRecord::decode(image);
            return ok;
        }
        default: {
            const HueShiftRecord& r = state.HueShiftBuffer;
            // A value that is not a number never goes on disk.
            if (!finiteSingle(r.Level) || !finiteSingle(r.ChromaScale) || !finiteSingle(r.DisplayedHue) || !finiteSingle(r.RecordHue))
                return false;
            r.encode(image);
            forget(level);
            return file->write(record, image, HueShiftRecords);
        }
    }
}

}  // namespace tinctor::engine
