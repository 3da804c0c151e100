#pragma once
// The dye-data editors on one data root for the sweeps over their controls and boxes: the dye
// editor's data (EditorTest) plus the K/S folder and a fresh depth scale, and the records of
// each editor written with values of more places than their boxes show.
#include <cstring>
#include <fstream>
#include <string>

#include "colour/depth_scale.h"
#include "tests/dyedata/black_b_record.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "tests/dyedata/editor_fixture.h"

namespace tinctor::dyedata::test {

class DyeDataSweep : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        colour::depthScale().reset();
        ASSERT_TRUE(platform::makeFolders(engine::KsFolder));
    }
    void TearDown() override {
        EditorTest::TearDown();
        colour::depthScale().reset();
    }

    // Dye 1 "Blue" with two levels (0.123456 and 2.5) and a price of many places; dye 2 "Red".
    void writeDyes() {
        putDye(1, 1, "Blue", {{dipCurve(12, 30), 0.123456f}, {dipCurve(12, 55), 2.5f}}, 12.345678f);
        putDye(1, 2, "Red", {{dipCurve(20, 30), 1}});
    }
    static void writeBlackB() { ASSERT_TRUE(writeBlackBRecord()); }
    static fs::path basisFile() { return platform::hostPath("D:\\DOZI\\ADMSZQ\\ZQYRB.DAT"); }
    // Basis records 1-4: values of six places, one above 5, some 0.
    static void writeBasis() {
        auto& b = engine::basisCurveFiles().YrbBasisBuffer;
        for (int32_t record = 1; record <= 4; ++record) {
            b = engine::YrbBasisRecord{};
            for (int i = 1; i <= 31; ++i) {
                b.Yellow[i] = i <= 10 ? 0.123456f * static_cast<float>(record) : 0.0f;
                b.Red[i] = i > 10 && i <= 20 ? 1.0f / 3.0f : 0.0f;
                b.Blue[i] = i > 20 ? 1.5f : 0.0f;
            }
            b.Red[12] = 6.5f;
            int32_t r = record;
            ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, r));
        }
    }
    // Factor set 3 with a factor of three places ("1.234", read whole) and set 3 active.
    static void writeFactorSetThree() {
        auto write = [](int16_t set, std::vector<std::string> records) {
            std::string bytes;
            for (std::string& r : records) {
                r.resize(20, ' ');
                bytes += r;
            }
            std::ofstream(engine::ksFactorFilePath(set), std::ios::binary) << bytes;
        };
        std::vector<std::string> r(31, "1.25");
        r[0] = "0.50";
        r[1] = "1.234";
        write(3, r);
        write(engine::ActiveKsSetFile, {"03"});
    }
    // Auxiliaries record 1 with a concentration and a factor of more places than shown.
    static void writeAuxiliaryRecord() {
        engine::AuxiliaryChemicalRecord rec;
        auto put = [&](std::size_t at, const std::string& s) { std::memcpy(rec.Image.data() + at, s.data(), s.size()); };
        auto f32 = [&](std::size_t at, float v) { std::memcpy(rec.Image.data() + at, &v, 4); };
        auto i32 = [&](std::size_t at, int32_t v) { std::memcpy(rec.Image.data() + at, &v, 4); };
        auto i16 = [&](std::size_t at, int16_t v) { std::memcpy(rec.Image.data() + at, &v, 2); };
        std::memset(rec.Image.data(), ' ', rec.Image.size());
        put(0, "SODA ASH");
        i32(20, 7);
        i32(24, 15);
        f32(28, 98.5678f);
        put(32, "%D2");
        put(35, "sodium carbonate");
        i32(89, 1234);
        i32(93, -56);
        i16(97, 150);
        put(101, "dash text");
        f32(127, 1.755f);
        i16(131, 11);
        i16(133, 12);
        i16(135, 13);
        i16(137, 40);
        i16(139, 60);
        i16(141, 77);
        put(145, "3000");
        fs::create_directories(engine::auxiliaryChemicalPath().parent_path());
        testing::writeBytes(engine::auxiliaryChemicalPath(), std::vector<uint8_t>(rec.Image.begin(), rec.Image.end()));
    }
};

}  // namespace tinctor::dyedata::test
