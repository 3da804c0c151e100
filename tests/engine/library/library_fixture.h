/*
 * Gives each test a reset engine state, a data root with its folders, a synthetic weighting table
 * and D65 with the 10-degree observer, so that a test adds just the files it is about. Jobs are
 * built in memory and then filed through the engine's own write routine, while the index is
 * written and the result list read directly as bytes, past the engine's file routines. The CMC
 * functions work from plain numbers without calling the engine, so its results can be held against
 * them.
 */
#pragma once
// A small job archive and colour-library files for the library's tests, and an independent
// CMC(2:1) in double precision from the published formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/library/colour_library.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/le_codec.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/temp_root.h"

namespace tinctor::testing {

// CMC(l:c) with l = 2, c = 1, the weights from the standard (1), in double precision.
inline double cmc21(double L1, double a1, double b1, double L2, double a2, double b2) {
    const double pi = 3.14159265358979323846;
    const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
    double h1 = std::atan2(b1, a1) * 180.0 / pi;
    // atan2 gives -180 to 180 degrees, but the test for T below needs 0 to 360: a hue of -90
    // becomes 270 and so falls in the 164 to 345 branch.
    if (h1 < 0) h1 += 360.0;
    const double dL = L2 - L1, dC = C2 - C1;
    const double dE2 = (L2 - L1) * (L2 - L1) + (a2 - a1) * (a2 - a1) + (b2 - b1) * (b2 - b1);
    // The hue part is what remains of the squared difference after lightness and chroma. For two
    // colours of equal hue rounding can leave it just below zero, hence the floor.
    const double dH2 = std::max(0.0, dE2 - dL * dL - dC * dC);
    const double SL = L1 < 16 ? 0.511 : 0.040975 * L1 / (1 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    // A neutral first colour (C1 = 0) gives F = 0, so SH equals SC and its meaningless hue angle
    // has no effect.
    const double F = std::sqrt(std::pow(C1, 4) / (std::pow(C1, 4) + 1900));
    const double T = (h1 >= 164 && h1 <= 345) ? 0.56 + std::fabs(0.2 * std::cos((h1 + 168) * pi / 180))
                                              : 0.36 + std::fabs(0.4 * std::cos((h1 + 35) * pi / 180));
    const double SH = SC * (F * T + 1 - F);
    // The weights come from colour 1 alone, so swapping the two colours can change the result. dH2
    // is already a square and is divided by SH squared.
    return std::sqrt(std::pow(dL / (2 * SL), 2) + std::pow(dC / SC, 2) + dH2 / (SH * SH));
}

// SL as in cmc21, without the factor 2 for l; a change to one formula must be made in the other.
// L1 = 50 gives about 1.088.
inline double cmcLightnessWeight(double L1) { return L1 < 16 ? 0.511 : 0.040975 * L1 / (1 + 0.01765 * L1); }

inline colour::Curve flatCurve(float percent) {
    colour::Curve c;
    // Curve points count from 1, so the loop runs from 1 to 31.
    for (int p = 1; p <= 31; ++p) c[p] = percent;
    return c;
}

class LibraryFixture : public WithTempRoot {
protected:
    void SetUp() override {
        engine::shared().reset();
        engine::jobArchive().reset();
        engine::listFiles().reset();
        colour::colorimetry().reset();
        writeSyntheticTable();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        // Loaded last, once the table is written and the illuminant and observer are set; a
        // failure here keeps the test body from running.
        ASSERT_TRUE(colour::loadWeightingTables());
    }

    static engine::JobRecord job(const std::string& colourNumber, const std::string& product,
                                 const std::string& material, const std::string& extra, float standard, float batch,
                                 bool marked = false) {
        engine::JobRecord j;
        j.ColourNumber = colourNumber;
        j.ProductName = product;
        j.Material = material;
        j.FreeText = extra;
        j.StandardReflectance = flatCurve(standard);
        // A batch of 0 or less leaves the default curve in place of a flat one.
        j.BatchReflectance = batch > 0 ? flatCurve(batch) : colour::Curve{};
        j.DeletionMark = marked ? "1" : "";
        j.DyeCodes[1] = "RED-" + colourNumber;
        j.SecondAmounts[1] = 1.25f;
        j.DyeMaterials[1] = 3;
        return j;
    }

    // Appends a job to the month file of `book`; returns its record number.
    static int32_t addJob(const std::string& book, const std::string& month, const engine::JobRecord& j) {
        // The book and the job reach the write routine through shared state, so both must be set
        // before the call, and both stay set after it.
        engine::shared().ArchiveBook.setText(book);
        engine::jobArchive().JobBuffer = j;
        int32_t record = 0;
        EXPECT_TRUE(engine::JobArchiveFile(engine::WriteRecord, record, month));
        return record;
    }

    // Writes the index of `library` as given.
    static void writeIndex(int16_t library, const std::vector<engine::ColourLibraryRecord>& entries) {
        std::vector<uint8_t> bytes(entries.size() * engine::ColourLibraryRecord::Size);
        // Entries lie end to end without a header: at 21 bytes each, the second starts at byte 21.
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].encode(platform::Bytes(bytes.data() + i * engine::ColourLibraryRecord::Size,
                                              engine::ColourLibraryRecord::Size));
        writeBytes(engine::colourLibraryPath(library), bytes);
    }

    // Record `r` of a result list as it lies on disk.
    static engine::ResultPairRecord pairOnDisk(int16_t library, int32_t r) {
        const auto bytes = readBytes(engine::resultListPath(library));
        // Records count from 1: at 6 bytes each, record 2 starts at byte 6.
        const std::size_t at = static_cast<std::size_t>(r - 1) * engine::ResultPairRecord::Size;
        // A list too short to hold the whole record gives a default pair instead of a read past
        // its end.
        if (bytes.size() < at + engine::ResultPairRecord::Size) return {};
        return {platform::getI16(bytes, at), platform::getF32(bytes, at + 2)};
    }
};

}  // namespace tinctor::testing
