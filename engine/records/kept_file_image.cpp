#include "engine/records/kept_file_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

void KeptFileImage::forget() {
    trusted_ = false;
    identity_ = {};
    bytes_.clear();
}

KeptFileImage::Outcome KeptFileImage::refreshDrivePath(const std::string& drivePath) {
    if (enabled && trusted_) {
        // The lower-case path as text: compared with the kept path and looked at without
        // building a path (the look comes before every search of the kept image).
        const std::string lowered = platform::lowerCaseHostText(drivePath);
        if (!lowered.empty() && lowered == path_.native() && identityOf(lowered.c_str()) == identity_)
            return Outcome::Read;
    }
    return refresh(drivePath.empty() ? std::filesystem::path{} : platform::hostPath(drivePath));
}

KeptFileImage::Outcome KeptFileImage::refresh(const std::filesystem::path& path) {
    if (enabled && trusted_ && path == path_ && identityOf(path) == identity_) return Outcome::Read;

    forget();
    path_ = path;
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return !path.empty() && !platform::RecordFile::exists(path) ? Outcome::Missing : Outcome::Unreadable;
    ++reads_;
    const FileIdentity before = identityOfDescriptor(fd);
    bool ok = before.size >= 0;
    if (ok) {
        bytes_.resize(static_cast<std::size_t>(before.size));
        std::size_t done = 0;
        while (done < bytes_.size()) {
            const ssize_t n = ::pread(fd, bytes_.data() + done, bytes_.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes_.resize(done);  // a file cut short while it was read gives what it still held
    }
    const FileIdentity after = identityOfDescriptor(fd);
    ::close(fd);
    if (!ok) {
        forget();
        return Outcome::Unreadable;
    }
    // Kept only when nothing changed while it was read and a later change must show.
    identity_ = before;
    trusted_ = enabled && before == after && static_cast<int64_t>(bytes_.size()) == before.size &&
               identitySettled(before, clockNs());
    return Outcome::Read;
}

}  // namespace tinctor::engine
