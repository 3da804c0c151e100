#pragma once
// A fresh data root with the dye folders, a fixed date, and helpers that store dyes and
// levels through the access routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine::test {

struct FixedDate : platform::Clock {
    platform::DateTime now() const override { return {2026, 3, 14, 9, 30, 0}; }
    double secondsSinceMidnight() const override { return 0; }
};

inline colour::Curve flatCurve(float percent) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = percent;
    return c;
}

class DyeDatabaseTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        shared().reset();
        dyeDatabase().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        shared().CurrentMaterial = 1;
        platform::makeFolders("D:\\ZQ18VRL\\vrl");
        platform::makeFolders(KsFolder);
        platform::setClock(&date);
    }
    void TearDown() override { platform::setClock(nullptr); }

    // Stores a dye header with a name and price (other fields blank) as record `dye`.
    void putDye(int16_t material, int32_t dye, const std::string& name, float price = 0) {
        auto& h = dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        h.unitPrice = price;
        h.unit = "%";
        ASSERT_TRUE(DyeHeaderFile(WriteRecord, dye, "", material));
    }
    void putLevel(int16_t material, int32_t dye, int k, colour::Curve curve, float concentration) {
        int32_t record = dye * 24 + k;
        ASSERT_TRUE(DyeLevelFile(WriteRecord, record, curve, concentration, material));
    }
    DyeHeaderRecord header(int16_t material, int32_t dye) {
        int32_t record = dye;
        DyeHeaderFile(ReadRecord, record, "", material);
        return dyeDatabase().DyeHeaderBuffer;
    }
    std::filesystem::path vrl(const char* file) const { return root.path() / "d/zq18vrl/vrl" / file; }

    FixedDate date;
};

}  // namespace tinctor::engine::test
