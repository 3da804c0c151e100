// Feeds arbitrary bytes to the fixed-record reader (as a file on disk, read record by record
// at several record lengths) and to the code page 950 decoder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/cp950.h"
#include "platform/record_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor::platform;
    static const std::filesystem::path file = [] {
        const char* root = std::getenv("TINCTOR_ROOT");
        auto dir = std::filesystem::path(root ? root : "/tmp") / "fuzz-records";
        std::filesystem::create_directories(dir);
        return dir / "input.dat";
    }();
    tinctor::fuzz::replaceFile(file, data, size);
    for (std::size_t length : {6u, 20u, 82u}) {
        RecordFile f(file, blankText(length), RecordFile::Open::ReadOnly);
        std::vector<uint8_t> record(length);
        int32_t count = f.count();
        for (int32_t n = 0; n <= count + 1 && n < 64; ++n) {
            f.read(n, record);
            (void)getText(record, 0, length);
        }
    }
    std::vector<uint8_t> bytes(data, data + size);
    (void)decodeCp950(bytes);
    std::vector<uint8_t> field(7);
    putText(field, 0, field.size(), std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
