#pragma once
// What the tests of whole dye-file changes share: materials of traced dyes (every level curve
// carries its dye's number), images of a material's two files, the check that the files are
// exactly as before or exactly as after a change with every dye found by name carrying its
// own header and levels, a consistency check of the files, and the kill loop: a child runs
// the change and is killed at a random moment, and the parent opens the files again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/records/file_change_set.h"
#include "tests/engine/dyes/dye_fixture.h"
#include "tests/engine/records/file_kill_loop.h"

namespace tinctor::engine::test {

constexpr std::size_t HeaderSize = 348, LevelSize = 66;

// A material's two files as bytes.
struct FilePair {
    std::vector<uint8_t> headers, levels;
    bool operator==(const FilePair&) const = default;
};
using Materials = std::map<int16_t, FilePair>;

// Level k of dye `tag` (tag > 0): a curve and concentration of its own, never another's.
inline DyeLevelRecord tracedLevel(int tag, int k) {
    DyeLevelRecord level;
    for (int i = 1; i <= 31; ++i) level.reflectance[i] = static_cast<float>(tag % 97) + 0.01f * static_cast<float>(k) + 0.25f * static_cast<float>(i % 3);
    level.concentration = 0.1f * static_cast<float>(k) + 0.001f * static_cast<float>(tag);
    return level;
}

// A dye named `name` with `levels` traced levels, summarised as a save would (valid-level
// count and the rest), stored through the access routines.
inline void putTracedDye(int16_t material, int32_t dye, const std::string& name, int tag, int levels) {
    std::array<DyeLevelRecord, LevelsPerDye> all{};
    for (int k = 1; k <= levels; ++k) all[static_cast<std::size_t>(k - 1)] = tracedLevel(tag, k);
    DyeHeaderRecord h;
    h.name = name;
    h.unitPrice = static_cast<float>(tag) + 0.5f;
    h.description1 = "tag " + std::to_string(tag);
    h.unit = "%";
    summariseLevels(h, all, dye);
    for (int k = 1; k <= LevelsPerDye; ++k) {
        int32_t record = dye * LevelsPerDye + k;
        int16_t m = material;
        DyeLevelRecord level = all[static_cast<std::size_t>(k - 1)];
        ASSERT_TRUE(DyeLevelFile(WriteRecord, record, level.reflectance, level.concentration, m));
    }
    dyeDatabase().DyeHeaderBuffer = h;
    int32_t record = dye;
    int16_t m = material;
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", m));
}

// One read of a whole file (the kill loop reads the files many hundred times).
inline void fileBytesInto(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    ::close(fd);
}
inline FilePair filesOf(int16_t material) {
    FilePair f;
    fileBytesInto(dyeHeaderPath(material), f.headers);
    fileBytesInto(dyeLevelPath(material), f.levels);
    return f;
}
// filesOf into buffers kept from call to call.
inline const FilePair& filesNow(int16_t material) {
    static std::map<int16_t, FilePair> kept;
    FilePair& f = kept[material];
    fileBytesInto(dyeHeaderPath(material), f.headers);
    fileBytesInto(dyeLevelPath(material), f.levels);
    return f;
}
inline Materials imagesOf(const std::vector<int16_t>& materials) {
    Materials out;
    for (int16_t m : materials) out[m] = filesOf(m);
    return out;
}
inline std::filesystem::path journalPath();
inline void restoreImages(const Materials& images) {
    std::filesystem::remove(journalPath());
    for (const auto& [m, files] : images) {
        testing::writeBytes(dyeHeaderPath(m), files.headers);
        testing::writeBytes(dyeLevelPath(m), files.levels);
    }
    dropDyeFileCaches();
}
inline std::filesystem::path journalPath() { return dyeHeaderPath(1).parent_path() / DyeJournalName; }

// The header of each named dye of an image, with its 24 level records, by name.
struct DyeBytes {
    std::vector<uint8_t> header, levels;
};
inline std::map<std::string, DyeBytes> dyesByName(const FilePair& files) {
    std::map<std::string, DyeBytes> out;
    for (int32_t d = DyesPerMaterial; d >= 1; --d) {  // the first record of a name wins
        const std::size_t at = static_cast<std::size_t>(d - 1) * HeaderSize;
        if (at + HeaderSize > files.headers.size()) continue;
        const platform::ConstBytes header(files.headers.data() + at, HeaderSize);
        const std::string name = headerName(header);
        if (name.empty()) continue;
        DyeBytes bytes{{header.begin(), header.end()}, std::vector<uint8_t>(LevelsPerDye * LevelSize, 0)};
        const std::size_t levelAt = static_cast<std::size_t>(d * LevelsPerDye) * LevelSize;
        for (std::size_t i = 0; i < bytes.levels.size() && levelAt + i < files.levels.size(); ++i)
            bytes.levels[i] = files.levels[levelAt + i];
        out[name] = std::move(bytes);
    }
    return out;
}

// Every dye found by name in `material` through the access routine has exactly the header and
// the levels it has under its name in `before` or in `after`.
inline void expectDyesFoundByNameAreWhole(int16_t material, const FilePair& disk, const std::map<std::string, DyeBytes>& old,
                                          const std::map<std::string, DyeBytes>& now) {
    std::set<std::string> names;
    for (const auto& [name, b] : old) names.insert(name);
    for (const auto& [name, b] : now) names.insert(name);
    const auto found = dyesByName(disk);
    for (const std::string& name : names) {
        int32_t record = 0;
        int16_t m = material;
        ASSERT_TRUE(DyeHeaderFile(FindByName, record, name, m));
        if (record == 0) continue;  // a dye of only one side, absent now
        ASSERT_TRUE(found.count(name)) << name;
        const DyeBytes& got = found.at(name);
        const bool asBefore = old.count(name) && old.at(name).header == got.header && old.at(name).levels == got.levels;
        const bool asAfter = now.count(name) && now.at(name).header == got.header && now.at(name).levels == got.levels;
        ASSERT_TRUE(asBefore || asAfter) << "dye " << name << " in record " << record << " is not its own";
    }
}

// The files as the system needs them: whole records of full size, no name twice, and each
// named dye's count of valid levels equal to what its own level records hold.
inline void expectConsistentFiles(const FilePair& f) {
    ASSERT_EQ(f.headers.size() % HeaderSize, 0u);
    ASSERT_GE(f.headers.size(), 420 * HeaderSize);
    ASSERT_EQ(f.levels.size() % LevelSize, 0u);
    ASSERT_GE(f.levels.size(), 10080 * LevelSize);
    std::set<std::string> names;
    for (int32_t d = 1; d <= DyesPerMaterial; ++d) {
        DyeHeaderRecord h;
        decodeHeader(platform::ConstBytes(f.headers).subspan(static_cast<std::size_t>(d - 1) * HeaderSize, HeaderSize), h);
        if (h.name.empty()) continue;
        ASSERT_TRUE(names.insert(h.name).second) << "name twice: " << h.name;
        int valid = 0;
        for (int k = 1; k <= LevelsPerDye; ++k) {
            const std::size_t at = static_cast<std::size_t>(d * LevelsPerDye + k - 1) * LevelSize;
            if (at + LevelSize > f.levels.size()) break;
            DyeLevelRecord level;
            decodeLevel(platform::ConstBytes(f.levels).subspan(at, LevelSize), level);
            if (isValidLevel(level)) ++valid;
        }
        ASSERT_EQ(h.validLevels, valid) << "dye " << d << " " << h.name;
    }
}

// The kill loop (the shared one of file changes) on dye materials. After each kill the parent
// opens the files through the access routines, which completes or discards what the child
// left, and checks: no journal left, every material exactly as before or exactly as after (all
// of them the same way), every dye found by name whole, the files consistent.
using KillCounts = testing::KillSplit;
using testing::killsToRun;

inline KillCounts killRepeatedly(const std::function<void()>& change, const Materials& before, const Materials& after,
                                 uint32_t seed) {
    std::vector<int16_t> materials;
    for (const auto& [m, f] : after) materials.push_back(m);
    std::map<int16_t, std::map<std::string, DyeBytes>> beforeDyes, afterDyes;
    for (const auto& [m, f] : before) {
        beforeDyes[m] = dyesByName(f);
        afterDyes[m] = dyesByName(after.at(m));
    }
    return testing::killRepeatedly(
        [&] { restoreImages(before); }, change,
        [&] { EXPECT_TRUE(imagesOf(materials) == after) << "the change itself does not give the expected image"; },
        [&] {
            for (const auto& [m, f] : before) {  // the next open
                int32_t count = 0;
                int16_t material = m;
                DyeHeaderFile(CountRecords, count, "", material);
            }
            EXPECT_FALSE(std::filesystem::exists(journalPath()));
            bool allBefore = true, allAfter = true;
            for (const auto& [m, f] : before) {
                const FilePair& now = filesNow(m);
                allBefore = allBefore && now == f;
                allAfter = allAfter && now == after.at(m);
                expectDyesFoundByNameAreWhole(m, now, beforeDyes.at(m), afterDyes.at(m));
                expectConsistentFiles(now);
            }
            return allBefore  ? testing::KillOutcome::AllBefore
                   : allAfter ? testing::KillOutcome::AllAfter
                              : testing::KillOutcome::Mixed;
        },
        seed);
}

}  // namespace tinctor::engine::test
