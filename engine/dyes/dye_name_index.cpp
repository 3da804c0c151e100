#include "engine/dyes/dye_name_index.h"

#include <algorithm>
#include <vector>

#include "engine/dyes/dye_records.h"
#include "platform/record_file.h"

namespace tinctor::engine {

const std::unordered_map<std::string, int32_t>& DyeNameIndex::names(const std::filesystem::path& path,
                                                                  const platform::RecordFile& file) {
    // The identity of the file the index is built from, not a second look up of its path.
    return names(path, file, identityOf(file));
}

const std::unordered_map<std::string, int32_t>& DyeNameIndex::names(const std::filesystem::path& path,
                                                                  const platform::RecordFile& file,
                                                                  const FileIdentity& now) {
    auto it = entries_.find(path.string());
    if (it == entries_.end() || !(it->second.identity == now) || now.size < 0) {
        Entry entry;
        entry.identity = now;
        // The headers are read a run of records at a time (one positioned read each run, the
        // records past the end given as blanks, as single reads give them), into a buffer kept
        // from build to build: every read fills the part that is used.
        constexpr int32_t Run = 64;
        static std::vector<uint8_t> run(Run * DyeHeaderRecord::Size);
        for (int32_t first = 1; first <= DyesPerMaterial; first += Run) {
            const int32_t k = std::min(Run, DyesPerMaterial - first + 1);
            const platform::Bytes part(run.data(), static_cast<std::size_t>(k) * DyeHeaderRecord::Size);
            file.readRun(first, part);
            for (int32_t i = 0; i < k; ++i) {
                const auto header = part.subspan(static_cast<std::size_t>(i) * DyeHeaderRecord::Size,
                                                 DyeHeaderRecord::Size);
                if (headerHasName(header)) entry.firstRecord.emplace(headerName(header), first + i);  // keeps the first
            }
        }
        it = entries_.insert_or_assign(path.string(), std::move(entry)).first;
    }
    return it->second.firstRecord;
}

int32_t DyeNameIndex::find(const std::filesystem::path& path, const platform::RecordFile& file,
                           const std::string& name) {
    return find(path, file, identityOf(file), name);
}

int32_t DyeNameIndex::find(const std::filesystem::path& path, const platform::RecordFile& file, const FileIdentity& now,
                           const std::string& name) {
    const auto& index = names(path, file, now);
    auto hit = index.find(name);
    return hit == index.end() ? 0 : hit->second;
}

}  // namespace tinctor::engine
