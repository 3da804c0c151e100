// The demonstration recipes: each series reads its standard and sample from the measurement
// archive and loads its codes with the first amounts; a measurement missing from the archive
// refuses the preset and changes nothing.
#include "huecircle/description_presets.h"

#include "colour/measurement_archive.h"
#include "colour/measurement_record.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tools/lib/measuring_standin.h"
#include "colour/caption_table.h"
#include "huecircle/description_window_layout.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::huecircle::test {
namespace {

// A curve told apart by `n`: 20 + (n mod 100) / 10 % rising 1 % a point.
colour::Curve curveOf(int n) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) c[i] = 20.0f + static_cast<float>(n % 100) / 10.0f + static_cast<float>(i);
    return c;
}

class Presets : public Workbench {
protected:
    // The archive pre-sized to hold `held` numbers (blank records), then measurements up to
    // `last`, each the curve of its number, stored as the measuring program stores them.
    void fillArchive(int32_t held, int32_t last) {
        const std::string root = "D:\\ZQ18VRL";
        std::filesystem::create_directories(colour::archiveIndexPath(root).parent_path());
        testing::writeBytes(colour::archiveIndexPath(root), std::vector<uint8_t>(colour::ArchiveIndexRecordBytes, ' '));
        testing::writeBytes(colour::archiveFilePath(root, 1),
                            std::vector<uint8_t>(static_cast<std::size_t>(held) * colour::MeasurementRecordBytes, 0));
        for (int32_t n = held + 1; n <= last; ++n) {
            colour::MeasurementRecord record;
            colour::putRecordCurve(record, curveOf(n));
            ASSERT_EQ(tools::archiveMeasurement(root, record, platform::DateTime{}), n);
        }
    }
    std::string codes() {
        std::string t;
        for (int k = 0; k <= 8; ++k) t += textOf(w->Text1[k]) + "|";
        return t;
    }
    std::string amounts() {
        std::string t;
        for (int k = 9; k <= 17; ++k) t += textOf(w->Text1[k]) + "|";
        return t;
    }
};

TEST_F(Presets, FirstSeriesReadsItsMeasurementsAndLoadsItsCodesWithTheFirstAmounts) {
    fillArchive(2803, 2805);
    const colour::Curve jobStandard = shared().StandardReflectance;
    const auto jobNames = shared().RecipeDyeNames;
    click(&w->Label17[0]);
    // The demonstration's curves and recipe are the window's own: the job's stay in place.
    ASSERT_TRUE(w->ShowsDemonstration);
    for (int i = 1; i <= 31; ++i) {
        EXPECT_NEAR(w->Demonstration.standard[i], curveOf(2804)[i], 0.006) << i;
        EXPECT_NEAR(w->Demonstration.sample[i], curveOf(2805)[i], 0.006) << i;
        EXPECT_EQ(shared().StandardReflectance[i], jobStandard[i]) << i;
    }
    EXPECT_EQ(codes(), "Y3|R3|B3|||||||");
    EXPECT_EQ(amounts(), "0.32|0.28|0.4|||||||");
    EXPECT_EQ(w->Demonstration.names[2], "R3");
    EXPECT_EQ(w->Demonstration.concentrations[3], 0.4f);
    EXPECT_EQ(w->Demonstration.names[4], "");
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(shared().RecipeDyeNames[r], jobNames[r]) << r;
    // The codes and the second amounts beside them; amounts 4 and 5 of a three-dye preset empty.
    EXPECT_EQ(textOf(w->Label17[26]) + textOf(w->Label17[27]) + textOf(w->Label17[28]), "Y3R3B3");
    EXPECT_EQ(textOf(w->Label22[26]) + "|" + textOf(w->Label22[27]) + "|" + textOf(w->Label22[28]), "0.3|0.3|0.4");
    EXPECT_EQ(textOf(w->Label22[29]) + textOf(w->Label22[30]), "");
    EXPECT_EQ(ui::backColour(&w->Label17[0]), ui::qb(11));
    EXPECT_EQ(w->TriadRow, 1);
    // No triad was ranked (no dye data): the triad page copies the used amounts.
    EXPECT_EQ(textOf(w->Text1[18]) + "|" + textOf(w->Text1[19]) + "|" + textOf(w->Text1[20]), "0.32|0.28|0.4");
}

TEST_F(Presets, AMeasurementMissingFromTheArchiveRefusesThePresetAndChangesNothing) {
    fillArchive(2803, 2805);
    const colour::Curve standard = shared().StandardReflectance;
    const std::string before = codes() + amounts();
    click(&w->Label17[1]);  // preset 2: sample 2808 was never measured
    EXPECT_EQ(ui::backColour(&w->Label17[1]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(codes() + amounts(), before);
    EXPECT_EQ(shared().StandardReflectance[5], standard[5]);
    click(&w->Label22[0]);  // second series of preset 1: 2753 and 2755 are blank records
    EXPECT_EQ(ui::backColour(&w->Label22[0]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(codes() + amounts(), before);
    // Indexes past the twelve presets do nothing.
    click(&w->Label17[26]);
    EXPECT_EQ(codes() + amounts(), before);
}

// On a data root whose archive lacks a recipe's measurements (the demo data ship none) the
// widened window names them beside the list, in the language chosen; a recipe that loads
// clears the note.
TEST_F(Presets, ARecipeWhoseMeasurementsAreMissingNamesThemBesideTheList) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    click(&w->Label9[3]);  // "1~9": the recipes come into view
    const struct {
        int language;
        const char* reason;
    } languages[] = {{1, "Missing measurements"}, {2, "測色記錄中沒有"}, {3, "测色记录中没有"}};
    for (const auto& l : languages) {
        ui::chooseLanguage(static_cast<int16_t>(l.language));
        ui::loadCaptions(*w, descriptionWindowCaptions());
        click(&w->Label17[0]);
        EXPECT_EQ(ui::backColour(&w->Label17[0]), ui::qb(ui::RefusalColour));
        EXPECT_EQ(textOf(w->Label2[143]), l.reason);
        EXPECT_EQ(textOf(w->Label2[144]), "2804, 2805");
    }
    click(&w->Label22[11]);
    EXPECT_EQ(textOf(w->Label2[144]), "2780, 2782");
    for (int k : {143, 144}) {
        EXPECT_TRUE(w->Label2[k].isVisible()) << k;
        EXPECT_TRUE(w->rect().contains(w->Label2[k].geometry())) << k << " lies in the widened window";
        EXPECT_EQ(testing::captionMisfit(&w->Label2[k]), "") << k;
    }
    fillArchive(2803, 2805);
    click(&w->Label17[0]);
    EXPECT_EQ(codes(), "Y3|R3|B3|||||||");
    EXPECT_EQ(textOf(w->Label2[143]) + textOf(w->Label2[144]), "");
}

// The refusal colour of a recipe whose measurements are missing lasts while the note beside the
// list names them: a click on another recipe names that one's, and the first loses its colour.
TEST_F(Presets, ARefusedRecipeLosesItsRefusalColourWhenAnotherIsClicked) {
    click(&w->Label9[3]);
    click(&w->Label17[0]);
    ASSERT_EQ(ui::backColour(&w->Label17[0]), ui::qb(ui::RefusalColour));
    click(&w->Label17[11]);
    EXPECT_EQ(ui::backColour(&w->Label17[11]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Label2[144]), "2829, 2830");
    EXPECT_NE(ui::backColour(&w->Label17[0]), ui::qb(ui::RefusalColour)) << "its cause went with the click on \"12\"";
    click(&w->Label22[3]);
    EXPECT_NE(ui::backColour(&w->Label17[11]), ui::qb(ui::RefusalColour));
}

TEST_F(Presets, SecondSeriesClearsTheWindowAndRunsTheCurveModeOnTheFirstAmounts) {
    fillArchive(2752, 2782);
    w->Text1[29].setText("0.05");
    click(&w->Label22[10]);  // preset 11: standard 2779, sample 2781, five dyes
    for (int i = 1; i <= 31; ++i) {
        EXPECT_NEAR(w->Demonstration.standard[i], curveOf(2779)[i], 0.006) << i;
        EXPECT_NEAR(w->Demonstration.sample[i], curveOf(2781)[i], 0.006) << i;
    }
    EXPECT_EQ(codes(), "Y|R|B|O|K|||||");
    EXPECT_EQ(amounts(), "0.24|0.16|0.23|0.17|0.2|||||");
    EXPECT_EQ(w->Demonstration.baseAmounts[4], 0.17f);
    EXPECT_EQ(w->Demonstration.baseAmounts[6], 0.0f);
    EXPECT_EQ(textOf(w->Text1[29]), "");  // the window was cleared first
    EXPECT_EQ(w->ModeLabel, 64);
    EXPECT_EQ(ui::backColour(&w->Label22[10]), ui::qb(9));
    EXPECT_EQ(ui::backColour(&w->Label17[10]), ui::qb(0));
    EXPECT_EQ(textOf(w->Label22[29]) + "|" + textOf(w->Label22[30]), "0.2|0.2");
    EXPECT_EQ(textOf(w->Label17[30]), "K");
}

TEST(PresetTable, TwelvePresetsNameTheirMeasurementsAndNothingBeyond) {
    EXPECT_FALSE(preset(0));
    EXPECT_FALSE(preset(13));
    const struct {
        int n;
        int32_t s1, b1, s2, b2;
        const char* code5;
        float amount1;
    } rows[] = {{1, 2804, 2805, 2753, 2755, "", 0.32f},    {6, 2816, 2813, 2768, 2770, "", 0.24f},
                {9, 2823, 2824, 2775, 2777, "", 0.2f},     {12, 2829, 2830, 2780, 2782, "K4", 0.24f}};
    for (const auto& r : rows) {
        const auto p = preset(r.n);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->first.standard, r.s1);
        EXPECT_EQ(p->first.sample, r.b1);
        EXPECT_EQ(p->second.standard, r.s2);
        EXPECT_EQ(p->second.sample, r.b2);
        EXPECT_EQ(p->first.codes[4], r.code5);
        EXPECT_EQ(p->firstAmounts[0], r.amount1);
    }
}

}  // namespace
}  // namespace tinctor::huecircle::test
