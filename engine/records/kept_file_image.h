#pragma once
// A whole file kept in memory while it is unchanged, for a reader that scans the same file
// again and again (a search the user repeats as they refine it). Each use looks at the file
// once (device, inode, size, modification and change time) and reads it anew only when that
// moved. A file changed within the last two seconds is read at every use, since a second
// change within the same clock tick could leave its identity as it was; so what a use sees is
// always what reading the file afresh would give.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/records/file_identity.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// An allocator whose new elements are left as they are: the image is sized to the file and
// then read over, so clearing megabytes before every read would be wasted (bytes the read
// did not fill are cut off again).
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class KeptFileImage {
public:
    enum class Outcome { Read, Missing, Unreadable };

    // Brings the image up to the file at `path`. Missing: there is no such file (the image is
    // empty); Unreadable: it exists but cannot be opened or read (the image is empty).
    Outcome refresh(const std::filesystem::path& path);
    // The same for the file a drive path names. A kept file found under the path's lower-case
    // name is checked with that one look: where a file lies under that name, it is the file
    // the drive path maps to.
    Outcome refreshDrivePath(const std::string& drivePath);
    // The file's bytes as of the last refresh.
    platform::ConstBytes bytes() const { return platform::ConstBytes(bytes_); }

    // How often the file was read from disk: a count the tests read.
    int64_t reads() const { return reads_; }
    // Off: every refresh reads the file (the uncached path the tests compare with).
    bool enabled = true;
    // The clock the settling of a file is judged by (tests put it ahead).
    int64_t (*clockNs)() = wallClockNs;

private:
    void forget();

    std::filesystem::path path_;
    FileIdentity identity_;
    bool trusted_ = false;  // the image may stand for the file while its identity is unchanged
    std::vector<uint8_t, UninitialisedAllocator<uint8_t>> bytes_;
    int64_t reads_ = 0;
};

}  // namespace tinctor::engine
