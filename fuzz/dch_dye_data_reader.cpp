// Feeds arbitrary bytes as the hue-circle dye data (DCHR.dat) and its three-dye sets
// (DCHR2.dat) to what the dye data editor does on reading them: a page of dye rows and a page
// of sets as texts, and the calculator on a set. Nothing crashes, no box shows a number that
// is not one (NaN, inf), the calculator's figures are finite, and the files keep every whole
// record they held; a short file only grows by blank records.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/huecircle/dch_dye_texts.h"
#include "engine/records/list_files.h"
#include "engine/huecircle/three_dye_calibration.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

// The file's bytes in one read (a 57 600-byte file byte by byte is most of an input's time).
std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> b(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
}

void put(const fs::path& file, const uint8_t* data, size_t size) {
    tinctor::fuzz::replaceFile(file, data, size);
}

// A number box holds digits, one point and a sign, or nothing.
void expectNumberText(const std::string& text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) std::abort();
}

void expectFinite(const std::array<float, 3>& v) {
    for (float x : v)
        if (!std::isfinite(x)) std::abort();
}

// The whole records are kept; what follows them up to the full size is blank records.
void expectKept(const fs::path& file, const uint8_t* data, size_t size, size_t recordLength, size_t records,
                const std::vector<uint8_t>& blank) {
    const auto after = bytesOf(file);
    const size_t whole = size - size % recordLength;
    if (after.size() != std::max(size, records * recordLength) && after.size() != std::max(whole, records * recordLength))
        std::abort();
    if (!std::equal(data, data + whole, after.begin())) std::abort();
    if (size >= records * recordLength) return;
    for (size_t at = whole + (size % recordLength ? recordLength : 0); at < after.size(); at += recordLength)
        if (!std::equal(blank.begin(), blank.end(), after.begin() + static_cast<long>(at))) std::abort();
}

void calculate(const ThreeDyeInput& input) {
    const ThreeDyeResult r = calculateThreeDyeSet(input);
    expectFinite(r.First);
    expectFinite(r.Factors);
    expectFinite(r.Second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL");
    }();
    if (!ready || size < 2) return 0;
    // The first byte picks the file, the second the page; the rest is the file's content.
    const bool sets = data[0] % 2 == 1;
    const int page = data[1];
    data += 2;
    size = std::min<size_t>(size - 2, 8192);
    listFiles().reset();
    if (!sets) {
        static const std::vector<uint8_t> blank = [] {
            std::vector<uint8_t> b(80, ' ');
            std::fill(b.begin() + 20, b.begin() + 36, 0);
            return b;
        }();
        put(dchDyePath(), data, size);
        ThreeDyeInput input;
        // The first rows feed the calculator; two more reach the middle and the end of the page.
        for (int row : {1, 2, 3, 13, DyePageRows}) {
            DyeRowTexts t;
            if (!readDyeRow(dyePageRecord(page % DyePages, row), t)) std::abort();
            for (const std::string* number : {&t.Depth, &t.Chroma, &t.Hue, &t.Reference}) expectNumberText(*number);
            if (row <= 3) input.Codes[row - 1] = t.Code;
        }
        input.TargetDepth = 26 + static_cast<float>(page % 17);
        input.TargetChroma = static_cast<float>(page % 71);
        input.TargetHue = static_cast<float>(page) * 1.4f;
        input.Amounts = {0.5f, 0.3f, 0.2f};
        calculate(input);
        expectKept(dchDyePath(), data, size, 80, DchDyeRecords, blank);
        return 0;
    }
    static const std::vector<uint8_t> blank = [] {
        std::vector<uint8_t> b(96, 0);
        std::fill(b.begin(), b.begin() + 60, ' ');
        return b;
    }();
    put(dchDyeSetPath(), data, size);
    auto& buffer = listFiles().DchDyeSetBuffer;
    for (int entry : {1, 2, 21, SetPageEntries}) {
        int32_t record = setPageRecord(page % SetPages, entry);
        buffer = DchDyeSetRecord{};
        if (!DchDyeSetFile(1, record)) std::abort();
        const DyeSetTexts t = dyeSetTexts(buffer);
        for (const std::string* number : {&t.TargetDepth, &t.TargetChroma, &t.TargetHue, &t.Amounts[0], &t.Amounts[1],
                                          &t.Amounts[2]})
            expectNumberText(*number);
        const DyeSetListTexts list = dyeSetListTexts(buffer);
        for (const std::string& factor : list.Factors) expectNumberText(factor);
        if (entry == 1) {
            ThreeDyeInput input{t.Codes, boxNumber(t.TargetDepth), boxNumber(t.TargetChroma), boxNumber(t.TargetHue),
                                {boxNumber(t.Amounts[0]), boxNumber(t.Amounts[1]), boxNumber(t.Amounts[2])}};
            calculate(input);
        }
    }
    expectKept(dchDyeSetPath(), data, size, 96, DchDyeSetRecords, blank);
    return 0;
}
