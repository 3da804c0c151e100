/*
 * Counts changes to the dye files, records which materials a maintenance operation holds, and
 * keeps one substrate, one header and one level file open between reads. Each read goes through
 * keep(), which first lets refresh() drop everything if the count or the data root has moved, then
 * opens the file if its slot is empty or holds another material. Records already read are answered
 * from maps that live no longer than the open file behind them. Changes by other programs come to
 * light only when checkOutsideChanges() is called, and take effect at the next refresh().
 */
#include "engine/dyes/dye_file_generation.h"

#include <algorithm>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

namespace {
// Starts at 1 while generation_ in KeptDyeFiles starts at 0, so the first refresh() finds a
// difference and takes the data root.
uint64_t& generation() {
    static uint64_t count = 1;
    return count;
}
}  // namespace

uint64_t dyeFileGeneration() { return generation(); }
void raiseDyeFileGeneration() { ++generation(); }

namespace {
std::vector<int16_t>& heldMaterials() {
    static std::vector<int16_t> held;
    return held;
}
// Holding material 120 stores key 100, so material 250 is busy too.
int16_t busyKey(int16_t material) { return material >= 100 ? int16_t{100} : material; }
}  // namespace

bool dyeFilesBusy(int16_t material) {
    const auto& held = heldMaterials();
    return std::find(held.begin(), held.end(), busyKey(material)) != held.end();
}

// Every material is checked before one is added: a refusal leaves materials_ empty, and the
// destructor then releases nothing.
DyeFilesBusy::DyeFilesBusy(std::initializer_list<int16_t> materials) {
    for (int16_t m : materials)
        if (dyeFilesBusy(m)) return;
    for (int16_t m : materials) materials_.push_back(busyKey(m));
    auto& held = heldMaterials();
    held.insert(held.end(), materials_.begin(), materials_.end());
    held_ = true;
}

DyeFilesBusy::~DyeFilesBusy() {
    auto& held = heldMaterials();
    // Erases one entry per stored key, which balances a list such as {120, 250} that put key 100
    // in twice.
    for (int16_t m : materials_)
        if (auto it = std::find(held.begin(), held.end(), m); it != held.end()) held.erase(it);
}

KeptDyeFiles& keptDyeFiles() {
    static KeptDyeFiles files;
    return files;
}

void KeptDyeFiles::refresh() {
    // Under RootHeld only the root comparison is skipped; a moved count still drops everything.
    if (rootHeld_ && generation_ == dyeFileGeneration()) return;
    // The data root names a folder under the host's root folder, which the tests change.
    const std::string root = shared().DataRoot + '|' + platform::rootFolderText();
    if (generation_ == dyeFileGeneration() && root_ == root) return;
    substrate_ = Kept{};
    header_ = Kept{};
    level_ = Kept{};
    dyes_.clear();
    runs_.clear();
    substrateRecords_.clear();
    generation_ = dyeFileGeneration();
    root_ = root;
    ++serial_;
}

template <class Path, class Open>
const RecordFile& KeptDyeFiles::keep(Kept& kept, int16_t material, Path path, Open open) {
    refresh();
    // The path is resolved on the disk only when the file is opened.
    if (!kept.file || !enabled || kept.material != material) {
        kept.file.reset();  // closed before it is opened again, as the routines close it after every call
        // The maps are keyed without the material: dye 5 of material 2 and dye 5 of material 3
        // share a key, so a slot that changes material must empty its map.
        if (&kept == &header_) dyes_.clear();
        if (&kept == &level_) runs_.clear();
        if (&kept == &substrate_) substrateRecords_.clear();
        kept.path = path();
        kept.file = open(kept.path);
        kept.material = material;
        kept.identity = identityOf(*kept.file);
        ++opens_;
        ++serial_;
    }
    return *kept.file;
}

const RecordFile& KeptDyeFiles::substrate() {
    return keep(
        substrate_, 0, [] { return substratePath(0); },
        [](const std::filesystem::path&) { return openSubstrateFile(0); });
}

const RecordFile& KeptDyeFiles::header(int16_t material) {
    int16_t m = material;
    headerMaterial(m);
    return keep(
        header_, m, [m] { return dyeHeaderPath(m); },
        [](const std::filesystem::path& path) { return openDyeHeaderFile(path); });
}

const RecordFile& KeptDyeFiles::level(int16_t material) {
    int16_t m = material;
    levelMaterial(m);
    return keep(
        level_, m, [m] { return dyeLevelPath(m); },
        [](const std::filesystem::path& path) {
            return std::make_unique<RecordFile>(path, blankLevelImage(), RecordFile::Open::ReadOnly);
        });
}

const KeptDyeFiles::KeptDye* KeptDyeFiles::dye(int16_t material, const std::string& name) {
    // Off, a second use would open the file anew under the caller's open one.
    if (!enabled) return {};
    const RecordFile& file = header(material);
    if (!file.ok()) return nullptr;
    auto& buffer = dyeDatabase().DyeHeaderBuffer;
    if (auto it = dyes_.find(name); it != dyes_.end()) {
        // Callers read the header from the shared buffer, so a hit must refill it as the lookup
        // would.
        buffer = it->second.header;
        return &it->second;
    }
    KeptDye found;
    findDyeByName(header_.path, file, name, found.record);
    found.header = buffer;
    // Names not found are kept as well, with record 0. The pointer survives later insertions, but
    // not the clearing of dyes_.
    return &dyes_.emplace(name, std::move(found)).first->second;
}

platform::ConstBytes KeptDyeFiles::levelRun(int16_t material, int32_t dye) {
    // Off, a second use would open the file anew under the caller's open one.
    if (!enabled) return {};
    const RecordFile& file = level(material);
    if (!file.ok()) return {};
    std::vector<uint8_t>& run = runs_[dye];
    // Empty means not yet read; blank records still fill the vector.
    if (run.empty()) {
        run.resize(static_cast<std::size_t>(LevelsPerDye) * DyeLevelRecord::Size);
        // Dye 3 reads records 73 to 96.
        file.readRun(dye * LevelsPerDye + 1, run);
    }
    return run;
}

platform::ConstBytes KeptDyeFiles::substrateRecord(int32_t record) {
    // Off, a second use would open the file anew under the caller's open one.
    if (!enabled) return {};
    const RecordFile& file = substrate();
    if (!file.ok()) return {};
    std::vector<uint8_t>& image = substrateRecords_[record];
    if (image.empty()) {
        image.resize(DyeLevelRecord::Size);
        file.read(record, image);
    }
    return image;
}

void KeptDyeFiles::checkOutsideChanges() {
    if (generation_ != dyeFileGeneration()) return;  // nothing kept is used again
    for (const Kept* kept : {&substrate_, &header_, &level_})
        if (kept->file && identityOf(kept->path) != kept->identity) {
            // One raise is enough, since refresh() drops all three slots together.
            raiseDyeFileGeneration();
            return;
        }
}

}  // namespace tinctor::engine
