#pragma once
// One write of many pieces at a file offset (pwritev), carried on where the system wrote only
// part of them and in batches of at most IOV_MAX pieces.
#include <sys/uio.h>

#include <cstdint>
#include <vector>

namespace tinctor::platform {

// Writes every byte of `parts` in order from `offset`; the pieces are moved on as they are
// written. False when a write fails or writes nothing.
bool writeGathered(int fd, std::vector<iovec>& parts, int64_t offset);

}  // namespace tinctor::platform
