#pragma once
// The dye records one click of the dye database editor changes, held in memory while the click
// runs and written at its end as one all-or-nothing change of the dye folder: the working copy
// (level records 1-24 of a material's level file) cleared and filled again as the click moves
// from material to material, page to page and dye to dye, the units of the listed dyes, the
// names the listing repairs, a dye deleted. A kill at any moment leaves every such record as
// before the click or every one as after it.
//
// While the click runs, the editor reads these records through here: what it staged, or what
// the files hold. Reads never make or pre-size a file (a material shown for the first time stays
// without files until something is written into it); the change brings a file it writes into to
// the size its access routine gives it, within the same change. A record staged with the bytes
// the file already holds is not written: a click that changes nothing writes nothing.
//
// A settings record the click stores (the default material) goes into the same change, with a
// pointer to it in the settings folder (record_batch.h), so that the next open of either folder
// finds both as before or both as after.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/dyes/dye_records.h"
#include "platform/fixed_text.h"
#include "platform/record_file.h"

namespace tinctor::engine {

class DyeEditorRecords {
public:
    // Level record `record` of the material's level file, or header `dye` of its header file
    // (its date set to today, as every header write does).
    void putLevel(int16_t material, int32_t record, const DyeLevelRecord& level);
    void putHeader(int16_t material, int32_t dye, DyeHeaderRecord header);
    // Records 1-24 of the material's level file blank.
    void clearWorking(int16_t material);
    // Records 1-24 of the material's level file := dye `dye`'s 24 levels, or blank when the dye
    // has no name (or `dye` is 0): never some levels of one dye and some of another.
    void fillWorking(int16_t material, int32_t dye);
    // A dye deleted: its header loses name, hue point, date and level summary (its other fields
    // stay), and its 24 level records become empty.
    void clearDye(int16_t material, int32_t dye);
    // Record `record` of settings file `file` := `text`, written with the click's dye records.
    void putSettings(int16_t file, int32_t record, const platform::FixedText<20>& text);
    // The material's header file removed ("del"): its headers read blank from then on; headers
    // put for it are not written.
    void removeHeaders(int16_t material);

    DyeLevelRecord level(int16_t material, int32_t record) const;
    DyeHeaderRecord header(int16_t material, int32_t dye) const;
    // The records of the header file as the click sees it: 0 without a file.
    int32_t headerCount(int16_t material) const;

    bool empty() const { return staged_.empty() && removed_.empty() && settings_.empty(); }
    // Writes what differs from the files as one change and forgets what was staged. True when
    // it is on disk (or nothing differed); false when nothing of it was written: a record beyond
    // its file type's range, a dye's records of a material whose files a maintenance operation
    // holds (the working copy stays open to it), a full disk, a failing write.
    bool commit();
    // Forgets what was staged.
    void drop() {
        staged_.clear();
        removed_.clear();
        settings_.clear();
    }
    // The files the reads keep open are closed: the next read opens them afresh. A click calls it
    // at its start and end; within it they are kept while the dye files' generation is
    // unchanged (a write through the access routines raises it).
    void forgetOpenFiles() const { open_.clear(); }

private:
    enum Kind { Header = 0, Level = 1 };
    using Key = std::tuple<int, int16_t, int32_t>;  // kind, file's material, record
    std::map<Key, std::vector<uint8_t>> staged_;
    std::set<int16_t> removed_;  // materials whose header file goes
    std::map<std::pair<int16_t, int32_t>, platform::FixedText<20>> settings_;  // file, record
    // A listing of 35 rows reads 70 records: each file is opened once for them.
    const platform::RecordFile& openToRead(int kind, int16_t material) const;
    mutable std::map<std::pair<int, int16_t>, std::unique_ptr<platform::RecordFile>> open_;
    mutable uint64_t openGeneration_ = 0;
};

}  // namespace tinctor::engine
