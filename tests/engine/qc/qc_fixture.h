/*
 * Gives the QC tests a temporary data root and hand-made record bytes to compare with or to feed
 * in. The fixture resets the shared engine objects before and after a test, because they outlive
 * it, then sets DataRoot and makes the QC folder. The image builders start from blanks, zero the
 * number block and lay values in through the put helpers, so that records can be joined into a
 * file image and sliced out again.
 */
#pragma once
// A data root with the QC folder, and record images of the QC files built byte by byte, apart
// from the codecs under test.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/qc/qc_files.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/temp_root.h"

namespace tinctor::testing {

class QcFilesTest : public WithTempRoot {
protected:
    QcFilesTest() {
        engine::shared().reset();
        engine::qcFiles().reset();
        engine::searchControl().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\QC");
    }
    ~QcFilesTest() override {
        engine::shared().reset();
        engine::qcFiles().reset();
        engine::searchControl().reset();
    }
    std::filesystem::path qc(const std::string& name) const { return root.path() / "d" / "zq18vrl" / "qc" / name; }
    // Gives 0 for a missing file as well as for an empty one; exists() tells the two apart.
    std::size_t sizeOf(const std::string& name) const {
        std::error_code ec;
        auto size = std::filesystem::file_size(qc(name), ec);
        return ec ? 0 : static_cast<std::size_t>(size);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(qc(name)); }
};

inline void putLe16(std::vector<uint8_t>& b, std::size_t at, int v) {
    b.at(at) = static_cast<uint8_t>(v & 0xFF);
    b.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}
inline void putLe32(std::vector<uint8_t>& b, std::size_t at, int32_t v) {
    // The unsigned copy keeps the bits of a negative value, so -2 becomes FE FF FF FF.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<uint8_t>(u >> (8 * i));
}
inline void putChars(std::vector<uint8_t>& b, std::size_t at, const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) b.at(at + i) = static_cast<uint8_t>(bytes[i]);
}

// A standard of 432 bytes: texts blank, numbers 0, then the name, the kind and the 420 nm value.
inline std::vector<uint8_t> standardImage(const std::string& nameBytes, const std::string& kind = "",
                                          int point3 = 0) {
    std::vector<uint8_t> b(432, ' ');
    // Bytes 140 to 233 hold 41 curve points of two bytes, two 4-byte numbers and two 2-byte
    // numbers: 82 + 8 + 4 = 94.
    for (std::size_t i = 140; i < 234; ++i) b[i] = 0;
    putChars(b, 0, nameBytes);
    putChars(b, 30, kind);
    putLe16(b, 140 + 4, point3);
    return b;
}

// A batch of 138 bytes with the 420 nm value, the name and the slot.
inline std::vector<uint8_t> batchImage(int point3, const std::string& name = "", int slot = 0) {
    std::vector<uint8_t> b(138, ' ');
    // The 41 points take bytes 0 to 81, a 4-byte number follows at 82 and the slot at 86; the
    // texts start at 88.
    for (std::size_t i = 0; i < 88; ++i) b[i] = 0;
    putLe16(b, 4, point3);
    putLe16(b, 86, slot);
    putChars(b, 88, name);
    return b;
}

inline std::vector<uint8_t> joined(const std::vector<std::vector<uint8_t>>& records) {
    std::vector<uint8_t> all;
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
}

inline std::vector<uint8_t> slice(const std::vector<uint8_t>& b, std::size_t at, std::size_t length) {
    // The caller keeps at + length within b, as the iterators are not checked.
    return {b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + length)};
}

}  // namespace tinctor::testing
