/*
 * Builds a byte image of the stored data behind a recipe's nine rows, to be compared with another
 * such image. A row adds its material and a found flag, then the header and level run if the dye
 * was found; the substrate's number and record close the image. The kept dye files are asked
 * first, and the direct reads serve as fallback. Those reads can pass through the shared database
 * buffers, hence the saving and restoring around the work.
 */
#include "engine/dyes/recipe_dye_records.h"

#include <array>
#include <cstring>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_records.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {

void appendBytes(std::vector<uint8_t>& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// The dye `name` of `material`: its record number (0 when not found) and header, as the
// calculation's lookup finds them.
int32_t recipeDyeHeader(KeptDyeFiles& kept, int16_t material, const std::string& name, DyeHeaderRecord& header) {
    if (const KeptDyeFiles::KeptDye* found = kept.dye(material, name)) {
        header = found->header;
        return found->record;
    }
    int32_t record = 0;
    int16_t m = material;
    DyeHeaderFile(FindByName, record, name, m);
    // The lookup leaves the header in the shared buffer, so it is copied out before another read
    // can replace it.
    header = dyeDatabase().DyeHeaderBuffer;
    return record;
}

void appendLevelRun(std::vector<uint8_t>& out, KeptDyeFiles& kept, int16_t material, int32_t dye) {
    if (const platform::ConstBytes run = kept.levelRun(material, dye); !run.empty()) {
        out.insert(out.end(), run.begin(), run.end());
        return;
    }
    for (int32_t k = 1; k <= LevelsPerDye; ++k) {
        // Dye 1 has records 25 to 48: 1 x 24 + 1 up to 1 x 24 + 24.
        int32_t record = dye * LevelsPerDye + k;
        int16_t m = material;
        colour::Curve curve;
        float concentration = 0;
        DyeLevelFile(ReadRecord, record, curve, concentration, m);
        // The curve's 32 floats come first, then the concentration. An image built here equals one
        // built from the kept run only while both have this layout.
        appendBytes(out, curve.data(), sizeof(float) * 32);
        appendBytes(out, &concentration, sizeof concentration);
    }
}

}  // namespace

std::vector<uint8_t> recipeDyeRecords(int16_t material, const platform::Bounded<std::string, 1, 9>& names,
                                      int32_t substrateRecord) {
    int16_t m = material;
    // Settled once here, so that the nine rows start from the same material number.
    headerMaterial(m);
    platform::Bounded<int16_t, 1, 9> materials;
    for (int d = 1; d <= 9; ++d) materials[d] = m;
    return recipeDyeRecords(materials, names, substrateRecord);
}

std::vector<uint8_t> recipeDyeRecords(const platform::Bounded<int16_t, 1, 9>& materials,
                                      const platform::Bounded<std::string, 1, 9>& names, int32_t substrateRecord) {
    // The shared record buffers are the callers'; this look leaves them as they were.
    const DyeHeaderRecord headerBuffer = dyeDatabase().DyeHeaderBuffer;
    const DyeLevelRecord levelBuffer = dyeDatabase().DyeLevelBuffer;
    KeptDyeFiles& kept = keptDyeFiles();
    kept.checkOutsideChanges();
    std::vector<uint8_t> out;
    {
        const KeptDyeFiles::RootHeld held(kept);
        for (int d = 1; d <= 9; ++d) {
            int16_t m = materials[d];
            headerMaterial(m);
            // The settled material is stored, not the one passed in, so a change of the current
            // material shows in the image even when the names stay the same.
            appendBytes(out, &m, sizeof m);
            int32_t dye = 0;
            DyeHeaderRecord header;
            if (!names[d].empty()) dye = recipeDyeHeader(kept, m, names[d], header);
            // Whether the name is found, not where: a reorder or compaction that moves a dye
            // with its header and levels changes nothing the calculation reads.
            const uint8_t found = dye > 0 ? 1 : 0;
            appendBytes(out, &found, sizeof found);
            // An empty name also ends here, with flag 0 and no header or levels after it.
            if (dye <= 0) continue;
            std::array<uint8_t, DyeHeaderRecord::Size> image{};
            // The encoded record is appended instead of the struct's memory, whose padding could
            // differ between equal headers.
            encodeHeader(header, image);
            out.insert(out.end(), image.begin(), image.end());
            appendLevelRun(out, kept, m, dye);
        }
        // Substrate records 0 and 1 therefore give the same image.
        const int32_t record = substrateRecord < 1 ? 1 : substrateRecord;
        appendBytes(out, &record, sizeof record);
        if (const platform::ConstBytes image = kept.substrateRecord(record); !image.empty()) {
            out.insert(out.end(), image.begin(), image.end());
        } else if (const auto file = openSubstrateFile(0); file && file->ok()) {
            std::array<uint8_t, DyeLevelRecord::Size> image{};
            file->read(record, image);
            out.insert(out.end(), image.begin(), image.end());
        }
    }
    dyeDatabase().DyeHeaderBuffer = headerBuffer;
    dyeDatabase().DyeLevelBuffer = levelBuffer;
    return out;
}

}  // namespace tinctor::engine
