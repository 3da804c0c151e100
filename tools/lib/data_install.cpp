/*
 * Decides whether a data file may be written, puts it in place through a temporary file, and runs
 * the weighting table and caption steps on top of that. Each step checks its target before
 * building anything, then passes a complete image to installFile, which checks again, and prints
 * the outcome through report. The one way around the check is replaceFile, used for a language 3
 * caption file recognised as an earlier install's.
 */
#include "tools/lib/data_install.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "platform/cp950.h"
#include "tools/lib/caption_builder.h"
#include "tools/lib/cie_tables.h"
#include "tools/lib/weighting_table_builder.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

bool needsInstall(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    if (!fs::is_regular_file(file, ec)) return false;  // a folder or device is nobody's data file to replace
    std::ifstream in(file, std::ios::binary);
    // A file that exists but cannot be opened counts as holding data and is left alone.
    if (!in) return false;
    char buffer[4096];
    // The last, short block makes read fail but still leaves a count: 5000 bytes arrive as 4096,
    // then 904, and the next count of 0 ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (std::any_of(buffer, buffer + in.gcount(), [](char c) { return c != 0 && c != ' '; })) return false;
    }
    return true;
}

InstallResult installFile(const fs::path& file, const std::vector<uint8_t>& image) {
    if (!needsInstall(file)) return InstallResult::Kept;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // It has to lie in the target's own folder, since link and rename work only within one file
    // system.
    const fs::path temporary = file.parent_path() / (file.filename().string() + ".installing");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return InstallResult::Failed;
        }
    }
    // A missing file is created by link(), which never replaces a file that appeared
    // meanwhile; an empty or all-zero one is replaced by rename().
    bool placed = false;
    // link gives the finished file a second name; removing the temporary name below leaves the
    // target in place.
    if (::link(temporary.c_str(), file.c_str()) == 0) {
        placed = true;
    } else if (errno == EEXIST && needsInstall(file)) {
        // The content is checked again because another program may have filled the file since the
        // first check.
        placed = ::rename(temporary.c_str(), file.c_str()) == 0;
    } else if (errno == EEXIST) {
        fs::remove(temporary, ec);
        return InstallResult::Kept;
    }
    // After a successful rename this name is already gone; passing ec keeps remove from throwing.
    fs::remove(temporary, ec);
    return placed ? InstallResult::Installed : InstallResult::Failed;
}

bool report(const fs::path& file, InstallResult result) {
    switch (result) {
        case InstallResult::Installed: std::cout << "installed " << file.string() << "\n"; return true;
        case InstallResult::Kept: std::cout << "kept " << file.string() << "\n"; return true;
        case InstallResult::Failed: std::cerr << "cannot write " << file.string() << "\n"; return false;
    }
    return false;
}

bool installWeightingTable(const fs::path&) {
    const fs::path target = colour::weightingTablePath();
    // Checked before the build, so keeping a table does not require colord-data to be present.
    if (!needsInstall(target)) return report(target, InstallResult::Kept);
    std::string error;
    auto image = weightingTableImage(colordFolder(), error);
    if (image.empty()) {
        std::cerr << "weighting table not built: " << error << " (is colord-data installed?)\n";
        return false;
    }
    return report(target, installFile(target, image));
}

namespace {

// Compares the whole text field of one record with the old title: twelve bytes for its six
// characters, then blanks.
bool isEarlierSimplifiedCaptionFile(const fs::path& file) {
    // Earlier installs wrote language 3 in code page 950 with the Traditional title text; in
    // code page 936 those bytes read as other characters, so no file of today holds them.
    constexpr int32_t TitleRecord = 2718;
    std::vector<uint8_t> title(colour::CaptionTextBytes, ' ');
    platform::putText(title, 0, title.size(), "電腦配色系統", platform::CodePage::Cp950);
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> record(colour::CaptionTextBytes);
    // Records count from 1, so with 82-byte records the title starts at 2717 × 82 = 222794. A file
    // that ends before the field is full makes the read fail and is not taken for an earlier one.
    in.seekg(static_cast<std::streamoff>((TitleRecord - 1) * colour::CaptionRecordBytes));
    if (!in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()))) return false;
    return record == title;
}

// Overwrites whatever stands at the target without asking needsInstall, so the caller must have
// established that the file may go.
InstallResult replaceFile(const fs::path& file, const std::vector<uint8_t>& image) {
    const fs::path temporary = file.parent_path() / (file.filename().string() + ".installing");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return InstallResult::Failed;
        }
    }
    // rename() puts the whole new file in place of the old one, or leaves the old one.
    if (::rename(temporary.c_str(), file.c_str()) == 0) return InstallResult::Installed;
    std::error_code ec;
    fs::remove(temporary, ec);
    return InstallResult::Failed;
}

}  // namespace

bool installCaptions(const fs::path& dataDir) {
    bool ok = true;
    for (int16_t language = 1; language <= colour::LanguageCount; ++language) {
        const fs::path target = colour::captionFilePath(language);
        const bool upgrade = language == 3 && !needsInstall(target) && isEarlierSimplifiedCaptionFile(target);
        if (!needsInstall(target) && !upgrade) {
            report(target, InstallResult::Kept);
            continue;
        }
        CaptionSource source = readCaptionSource(captionSourcePath(dataDir, language), language);
        for (const auto& problem : source.problems)
            std::cerr << captionSourcePath(dataDir, language).string() << ": " << problem << "\n";
        // Problems alone do not stop a language; having no text at all does, and the loop goes on
        // to the next one.
        if (source.texts.empty()) {
            ok = false;
            continue;
        }
        const auto image = captionFileImage(source, language);
        // An upgrade cannot use installFile, which would keep the old file because it has content.
        // ok stands last so that an earlier failure does not skip this install.
        ok = report(target, upgrade ? replaceFile(target, image) : installFile(target, image)) && ok;
    }
    return ok;
}

}  // namespace tinctor::tools
