#pragma once
// A record file named by its drive path, opened without first resolving the path on the disk.
// hostPath looks at the disk (a stat) to learn whether the file lies under its lower-case name,
// as every file the system made itself does; the open itself tells the same. So the file is
// opened under its lower-case name first, and the drive path is resolved on the disk (another
// letter case, a file still to be made) only when nothing opens there: the same file as
// RecordFile(hostPath(drivePath), ...) opens, one system call fewer.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::platform {

// A Windows drive path ("D:\ZQ18VRL\zqKS\ZQQC99.DAT"), kept as text until it is opened.
struct DrivePath {
    std::string text;
};

// Opens the file of `drive` as RecordFile(hostPath(drive.text), blank, how) would; `lowered`
// is lowerCaseHostPath(drive.text). `opened` := the host path of the file opened (or refused).
// `beforeResolvedOpen(path)` runs before a file is opened on the path resolved on the disk,
// which may lie in another folder than the lower-case one (a caller that looks for a folder's
// journal before an open looks there too).
template <class BeforeResolvedOpen>
RecordFile openDriveFile(const DrivePath& drive, const std::filesystem::path& lowered, const std::vector<uint8_t>& blank,
                         RecordFile::Open how, std::filesystem::path& opened, BeforeResolvedOpen beforeResolvedOpen) {
    if (!lowered.empty()) {
        // Nothing is made under the lower-case name: a missing file is made where hostPath
        // puts it (beside a file of another letter case, it is that file).
        RecordFile file(lowered, blank, how == RecordFile::Open::CreateIfMissing ? RecordFile::Open::ExistingOnly : how);
        if (file.ok()) {
            opened = lowered;
            return file;
        }
    }
    opened = hostPath(drive.text);
    beforeResolvedOpen(std::as_const(opened));
    return RecordFile(opened, blank, how);
}

inline RecordFile openDriveFile(const DrivePath& drive, const std::vector<uint8_t>& blank, RecordFile::Open how,
                                std::filesystem::path& opened) {
    return openDriveFile(drive, lowerCaseHostPath(drive.text), blank, how, opened, [](const std::filesystem::path&) {});
}

}  // namespace tinctor::platform
