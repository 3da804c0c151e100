#pragma once
// The hue-shift tables that colour the hue-circle displays. For each even depth level 12..58
// a file D:\WUDA7120\HZH<level>.DAT of 720 records of 16 bytes says, for every half degree of
// hue, with which depth level, chroma scale and displayed hue that hue is shown. The files
// belong to the sibling colour-system program; this system reads them and completes a
// missing or short one with neutral default records, never touching the records it holds.
//
// All 24 tables stay in memory after their first load, each keyed by its file's identity (or,
// while the file is missing, by its folder's), so a drawing looks at a file once per level
// change and opens it only when it changed. A file changed in the last two seconds is read
// again at each load until it has settled (a second change within one clock tick could leave
// its time and size as they were).
#include <array>
#include <cstdint>
#include <filesystem>

#include "engine/dyes/dye_name_index.h"
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

inline constexpr int16_t HueShiftFirstLevel = 12;
inline constexpr int16_t HueShiftLastLevel = 58;
inline constexpr int16_t HueShiftDefaultLevel = 32;
inline constexpr int32_t HueShiftRecords = 720;  // one per half degree of hue
inline constexpr float HueShiftDefaultScale = 99.99f;

// One record of a hue-shift file; fields packed little-endian singles.
struct HueShiftRecord {
    static constexpr std::size_t Size = 16;
    float Level = 0;         // 0: depth level with which this hue is shown at full chroma
    float ChromaScale = 0;   // 4: percent of the rim
    float DisplayedHue = 0;  // 8: degrees
    float RecordHue = 0;     // 12: the hue the record stands for (written, never read)

    static HueShiftRecord decode(platform::ConstBytes b);
    void encode(platform::Bytes b) const;
    // Record i of the neutral table of a level: (level, 99.99, (i - 1) / 2, (i - 1) / 2).
    static HueShiftRecord neutral(int16_t level, int32_t i);
};
static_assert(HueShiftRecord::Size == 4 * sizeof(float));

// A table in memory: elements 1..720 hold the level, chroma scale and displayed hue of records
// 1..720 (a displayed hue of 360 or more reduced by 360). Element 0 of the level column is the
// level whose table was last used (0 before the first use).
struct HueShiftTable {
    platform::Bounded<float, 0, 720> Level;
    platform::Bounded<float, 0, 720> ChromaScale;
    platform::Bounded<float, 0, 720> DisplayedHue;
};

// What a table was read under: the file's identity, and the folder's while the file is
// missing (a folder that appears, or a file put into it, changes the source).
struct HueShiftSource {
    FileIdentity file, folder;
    bool operator==(const HueShiftSource&) const = default;
};

// Module state of the hue-shift tables: one instance, hueShiftTables().
struct HueShiftTables {
    HueShiftTable Table;             // the table of the level last used
    HueShiftRecord HueShiftBuffer;   // the record of modes 1 and 2

    struct Kept {
        bool valid = false;
        bool fromFile = false;  // read from the file (else the neutral table from memory)
        HueShiftSource source;
        HueShiftTable table;
    };
    std::array<Kept, 24> kept;  // level 12 + 2k at k
    bool UseTableCache = true;  // off: every load reads the file, as without the cache

    // Counts for the tests: looks at a file's identity, and opens of a file.
    int64_t FileLooks = 0;
    int64_t FileOpens = 0;

    void reset() { *this = HueShiftTables{}; }
};
HueShiftTables& hueShiftTables();

enum HueShiftMode : int16_t {
    HueShiftCount = 0,
    HueShiftRead = 1,
    HueShiftWrite = 2,
    HueShiftDelete = 3,
    HueShiftLoad = 7,
};

// The file of a level: D:\WUDA7120\HZH<level "00">.DAT on this host.
std::filesystem::path hueShiftPath(int16_t level);

// The access routine of a level's hue-shift file. A level outside 12..58 is replaced by 32 in
// the caller's variable. A file shorter than 720 records is first completed with neutral
// records after the ones it holds (a missing file is created when its folder exists; a
// missing folder is never created). Modes: 0 record := count; 1 reads record (> 0) into
// HueShiftBuffer, a record past the end reads zeros; 2 writes HueShiftBuffer as record 1..720
// (refused when a value is not finite); 3 deletes the file; 7 loads the level's table into
// Table. Returns false when the mode's file step failed; a load always gives a usable table
// (records it cannot read are neutral) and returns false only when the file could not be read.
bool HueShiftTableFile(int16_t mode, int32_t& record, int16_t& level);

}  // namespace tinctor::engine
