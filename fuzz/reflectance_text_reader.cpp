// Feeds arbitrary bytes as a reflectance text file: the record count, the read of the first
// 843 bytes, the "STD_R=" scanner over the record and over the whole input, the copy into a
// curve and the folder listing never crash; the reader never changes the file, never holds
// more than one record and the copy is all or nothing.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "colour/curve.h"
#include "engine/records/reflectance_text.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

void checkScan(const QtxValues& v) {
    if (v.count < 0 || v.count > QtxValueCount) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path file = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        tinctor::platform::makeFolders("d:\\zqr31");
        return tinctor::platform::hostPath("d:\\zqr31\\fuzz.qtx");
    }();
    size = std::min<size_t>(size, 4096);
    const std::string input(reinterpret_cast<const char*>(data), size);
    tinctor::fuzz::replaceFile(file, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    reflectanceText().reset();
    int32_t count = -1;
    int16_t status = 0;
    ReadQtxRecord(0, count, "D:\\ZQR31\\FUZZ.QTX", status);
    if (count < 0 || (count == 0) != (status == QtxEmpty)) std::abort();
    for (int32_t record : {1, count, count + 1}) {
        ReadQtxRecord(1, record, "D:\\ZQR31\\fuzz.qtx", status);
        const std::string& buffer = reflectanceText().QtxBuffer;
        if (buffer.size() > QtxRecordBytes) std::abort();
        if (status != QtxRead && !buffer.empty()) std::abort();
        if (status == QtxRead && record == 1 && buffer != input.substr(0, buffer.size())) std::abort();
        checkScan(scanQtxRecord(buffer));
    }
    const QtxValues all = scanQtxRecord(input);
    checkScan(all);
    tinctor::colour::Curve curve;
    curve[3] = 55;
    const tinctor::colour::Curve before = curve;
    if (all.count == QtxValueCount) {
        if (copyQtxCurve(all.value, curve)) {
            for (int i = 1; i <= QtxValueCount; ++i)
                if (!(curve[i] > 0 && curve[i] <= 327.67f + 0.001f)) std::abort();
        } else if (!(curve == before)) {
            std::abort();
        }
    }
    if (tinctor::fuzz::fileText(file) != input) std::abort();  // the reader only looks
    if (listQtxFolder("d:\\zqr31\\", 45).size() != 1) std::abort();
    return 0;
}
