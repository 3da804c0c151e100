// Feeds arbitrary bytes as the basis-curve table, the stored-sample table and the auxiliaries
// file to their readers: counts, reads inside and past the end and a write never crash; the
// tables keep every whole record they held and only grow to their minimum size; a basis
// buffer never holds inf or NaN; the auxiliaries readers never change the file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/measurement_exchange.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

void put(const fs::path& file, const uint8_t* data, size_t size) {
    fs::create_directories(file.parent_path());
    tinctor::fuzz::replaceFile(file, data, size);
}

// Whole records kept, the file at least `minimum` records long.
void expectKeptAndSized(const fs::path& file, const uint8_t* data, size_t size, size_t length, size_t minimum) {
    const auto after = tinctor::fuzz::fileBytes(file);
    const size_t whole = size - size % length;
    if (after.size() < std::max(whole, minimum * length)) std::abort();
    if (!std::equal(data, data + whole, after.begin())) std::abort();
}

bool finiteBasis(const YrbBasisRecord& r) {
    for (int i = 1; i <= 31; ++i)
        if (!std::isfinite(r.Yellow[i]) || !std::isfinite(r.Red[i]) || !std::isfinite(r.Blue[i])) return false;
    return true;
}

bool sameBasis(const YrbBasisRecord& a, const YrbBasisRecord& b) {
    for (int i = 1; i <= 31; ++i)
        if (a.Yellow[i] != b.Yellow[i] || a.Red[i] != b.Red[i] || a.Blue[i] != b.Blue[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return true;
    }();
    if (!ready || size < 2) return 0;
    // The first byte picks the file, the second a record; the rest is the file's content.
    const uint8_t pick = data[0] % 3;
    const int32_t pickedRecord = static_cast<int32_t>(data[1]) - 8;
    data += 2;
    size = std::min<size_t>(size - 2, 40000);
    basisCurveFiles().reset();
    tinctor::colour::measurementExchange().reset();
    int32_t record = 0;
    switch (pick) {
        case 0: {
            put(basisCurvePath(), data, size);
            YrbTableFile(CountRecords, record);
            if (record < 50) std::abort();
            for (int32_t r : {1, 50, record + 1, pickedRecord}) {
                int32_t n = r;
                if (!YrbTableFile(ReadRecord, n)) std::abort();
                if (!finiteBasis(basisCurveFiles().YrbBasisBuffer)) std::abort();
            }
            expectKeptAndSized(basisCurvePath(), data, size, YrbBasisRecord::Size, 50);
            // The window's look at a filed record (through the kept image where it can) reads
            // what the table's own reader reads.
            YrbBasisRecord kept;
            if (ReadFiledBasisRecord(pickedRecord, kept)) {
                if (!finiteBasis(kept)) std::abort();
                int32_t fresh = pickedRecord;
                if (YrbTableFile(ReadRecord, fresh) && !sameBasis(kept, basisCurveFiles().YrbBasisBuffer)) std::abort();
            }
            int32_t n = pickedRecord;
            YrbTableFile(WriteRecord, n);  // a record read and written back
            break;
        }
        case 1: {
            put(storedSamplePath(), data, size);
            R31TableFile(CountRecords, record);
            if (record < 300) std::abort();
            for (int32_t r : {1, 300, record + 1, pickedRecord}) {
                int32_t n = r;
                if (!R31TableFile(ReadRecord, n)) std::abort();
            }
            expectKeptAndSized(storedSamplePath(), data, size, 82, 300);
            int32_t n = pickedRecord;
            R31TableFile(WriteRecord, n);
            break;
        }
        default: {
            put(auxiliaryChemicalPath(), data, size);
            std::vector<AuxiliaryChemicalRecord> rows(32);
            readAuxiliaryRecords(pickedRecord, rows);
            for (const auto& row : rows) {
                const auto fields = AuxiliaryFields::read(row);
                if (!std::isfinite(fields.Concentration) || !std::isfinite(fields.Factor1n)) std::abort();
            }
            std::vector<int32_t> hits;
            auxiliaryCodeHits(AuxiliaryFields::read(rows[0]).Code, 600, 6, hits);
            if (hits.size() > 6) std::abort();
            const auto after = tinctor::fuzz::fileBytes(auxiliaryChemicalPath());
            if (after.size() != size || !std::equal(data, data + size, after.begin())) std::abort();
            break;
        }
    }
    return 0;
}
