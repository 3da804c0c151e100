/*
 * Keeps two process-wide counts for windows to compare with values they noted earlier; the job's
 * count rises on an explicit call, the grid's when a look at it finds a difference.
 */
#include "ui/job_identity.h"

#include <string>

#include "ui/recipe_grid_writer.h"

namespace tinctor::ui {

namespace {
uint64_t& identity() {
    static uint64_t count = 1;
    return count;
}
struct GridRevision {
    uint64_t count = 1;
    std::string lastSeen;
};
GridRevision& gridRevision() {
    static GridRevision revision;
    return revision;
}
}  // namespace

uint64_t jobOnDisplay() { return identity(); }
void jobChanged() { ++identity(); }
void resetJobIdentity() {
    identity() = 1;
    gridRevision() = GridRevision{};
}

uint64_t gridOnDisplay() {
    GridRevision& revision = gridRevision();
    const RecipeGridWriter* grid = recipeGrid();
    std::string now = grid ? grid->gridImage() : std::string();
    // Compares with the last look, so several edits in between raise the count once.
    if (now != revision.lastSeen) {
        ++revision.count;
        revision.lastSeen = std::move(now);
    }
    return revision.count;
}

}  // namespace tinctor::ui
