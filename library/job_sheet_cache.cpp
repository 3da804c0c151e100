/*
 * Holds at most one computed sheet per job reference in a plain vector and compares sources at
 * lookup, so a change needs no notice.
 */
#include "library/job_sheet_cache.h"

#include <algorithm>

namespace tinctor::library {

const JobSheetContent* JobSheetCache::find(const engine::JobReference& reference) {
    if (!enabled) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.reference == reference; });
    if (it == entries_.end()) return nullptr;
    // The material comes from the stored content, as the caller gives only the reference.
    if (!(engine::jobSheetSources(reference, it->content.material) == it->sources)) {
        entries_.erase(it);
        return nullptr;
    }
    // Points into the vector, so a later store, drop, clear or erasing find can invalidate it.
    return &it->content;
}

void JobSheetCache::store(const engine::JobReference& reference, const engine::JobSheetSources& sources,
                          const JobSheetContent& content) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.reference == reference; });
    // Erased before the checks below, so refused content still removes the reference's older
    // entry.
    if (it != entries_.end()) entries_.erase(it);
    if (!enabled || !content.drawn || !engine::sourcesSettled(sources)) return;
    entries_.push_back({reference, sources, content});
}

}  // namespace tinctor::library

namespace tinctor::library {

void JobSheetCache::drop(const engine::JobReference& reference) {
    std::erase_if(entries_, [&](const Entry& e) { return e.reference == reference; });
}

}  // namespace tinctor::library
