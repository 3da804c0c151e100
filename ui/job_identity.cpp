#include "ui/job_identity.h"

namespace tinctor::ui {

namespace {
uint64_t& identity() {
    static uint64_t count = 1;
    return count;
}
}  // namespace

uint64_t jobOnDisplay() { return identity(); }
void jobChanged() { ++identity(); }
void resetJobIdentity() { identity() = 1; }

}  // namespace tinctor::ui
