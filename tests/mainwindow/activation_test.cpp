// The activation's pick-up: each hand-off value alone gives its step and clears only its own
// value; two pending values are taken one per activation, in order.
#include <filesystem>
#include <functional>

#include "engine/dyes/dye_database.h"
#include "engine/records/settings_store.h"
#include "mainwindow/pickers.h"
#include "tests/mainwindow/navigation_fixture.h"

namespace tinctor::mainwindow::navtest {
namespace {

using engine::shared;

// An activation that ends in a pick-up step does not select the material again (the last
// step of a plain activation, taken only when something the calculation depends on changed):
// the material selectors keep the colour the test gave them.
void markMaterialSelectors(MPPPM& w) {
    for (int i = 0; i <= 25; ++i) w.Label14[i].setBackColour(ui::qb(4));
}
bool materialSelectedAgain(const MPPPM& w) { return backOf(w.Label14[shared().CurrentMaterial - 1]) == qbOf(9); }

struct PickUpCase {
    const char* name;
    std::function<void(MPPPM&)> pending;
    std::function<void(MPPPM&)> expect;
    bool material = false;  // the material is selected again (the plain step, or the dye table's)
};

class ActivationTest : public NavigationTest {};

TEST_F(ActivationTest, EachPendingValueGivesItsStepAndClearsOnlyItself) {
    auto& s = shared();
    const PickUpCase cases[] = {
        {"sheets closed",
         [](MPPPM& w) {
             w.keepBookmark(1, {"A", "2501", 12, 3});
             shared().ListRequest.setChars(100, 1, "c");
         },
         [](MPPPM& w) {
             EXPECT_TRUE(shared().ListRequest.isBlank());
             EXPECT_EQ(textOf(w.Label29[1]), "");
             EXPECT_EQ(w.Bookmarks[1].record, 0);
         },
         false},  // nothing the calculation depends on changed: no new calculation
        {"sheets closed and a recipe sent back, in one activation",
         [](MPPPM& w) {
             shared().ListRequest.setChars(100, 1, "c");
             shared().SharedFlags[1] = 1;
             w.Command1[6].setEnabled(false);
         },
         [](MPPPM& w) {
             EXPECT_TRUE(shared().ListRequest.isBlank());
             EXPECT_EQ(shared().SharedFlags[1], 0);
             EXPECT_EQ(w.RecipeSourceFlag, "1");
             EXPECT_TRUE(w.Command1[6].isEnabled());
         }},
        {"colour description confirmed in addition mode",
         [](MPPPM&) { shared().DescriptionMode = 2; },
         [](MPPPM& w) {
             EXPECT_EQ(shared().DescriptionMode, 0);
             EXPECT_EQ(w.WorkingMode, 2);
             EXPECT_EQ(backOf(w.Label1[57]), qbOf(11));
             EXPECT_EQ(backOf(w.Label1[20]), qbOf(7));
         }},
        {"colour description confirmed in adjust mode",
         [](MPPPM&) { shared().DescriptionMode = 1; },
         [](MPPPM& w) {
             EXPECT_EQ(w.WorkingMode, 1);
             EXPECT_EQ(backOf(w.Label1[20]), qbOf(11));
             EXPECT_EQ(backOf(w.Label1[57]), qbOf(7));
         }},
        {"jobs saved by the metamerism-index list",
         [](MPPPM&) { shared().PickedCombinationCount = -777; },
         [](MPPPM&) { EXPECT_EQ(shared().PickedCombinationCount, 0); }},
        {"candidates wait, no standard: the list is refused on the standard row",
         [](MPPPM&) { shared().PickedCombinationCount = 3; },
         [](MPPPM& w) {
             EXPECT_EQ(shared().PickedCombinationCount, 0);
             EXPECT_EQ(backOf(w.Label17[0]), qbOf(13));
             EXPECT_EQ(backOf(w.Label17[30]), qbOf(13));
         }},
        {"dyed sample from a text file",
         [](MPPPM&) {
             shared().QtxPickTarget = 2;
             for (int p = 1; p <= 31; ++p) shared().BatchReflectance[p] = 10 + p * 0.5f;
         },
         [](MPPPM& w) {
             EXPECT_EQ(shared().QtxPickTarget, 0);
             EXPECT_EQ(textOf(w.Label20[0]), "10.50");
             EXPECT_EQ(textOf(w.Label20[30]), "25.50");
             EXPECT_EQ(textOf(w.Label17[0]), "");
         }},
        {"three dyes accepted in the matching run",
         [](MPPPM& w) {
             auto& s = shared();
             s.CurveShape[0] = 12345;
             const char* codes[] = {"", "Yellow 3", "Red 5", "Blue 9"};
             for (int k = 1; k <= 3; ++k) {
                 s.TransferDyeCodes[k] = codes[k];
                 s.DyeMaterials[k] = static_cast<int16_t>(k + 1);
             }
             for (int r = 1; r <= 9; ++r) {
                 w.Text1[6 + r].setText("old");
                 w.Text1[15 + r].setText("1.5");
                 s.RecipeDyeNames[r] = "old";
             }
             // No dyed sample on the screen (an earlier case loaded one): "old" is a recipe,
             // not what was dyed, and the matched dyes replace it.
             for (int p = 0; p <= 30; ++p) w.Label20[p].setCaption({});
         },
         [](MPPPM& w) {
             auto& s = shared();
             EXPECT_EQ(s.CurveShape[0], 0);
             EXPECT_EQ(w.Text1[7].text(), "Yellow 3");
             EXPECT_EQ(w.Text1[9].text(), "Blue 9");
             EXPECT_EQ(textOf(w.Label19[0]), "2");
             EXPECT_EQ(textOf(w.Label19[2]), "4");
             for (int r = 4; r <= 9; ++r) {
                 EXPECT_EQ(w.Text1[6 + r].text(), "") << r;
                 EXPECT_EQ(w.Text1[15 + r].text(), "") << r;  // no stale amount beside no dye
                 EXPECT_EQ(textOf(w.Label19[r - 1]), "-") << r;
                 EXPECT_EQ(s.RecipeDyeNames[r], "") << r;
             }
         }},
        {"recipe sent back",
         [](MPPPM& w) {
             shared().SharedFlags[1] = 1;
             w.Command1[6].setEnabled(false);
         },
         [](MPPPM& w) {
             EXPECT_EQ(shared().SharedFlags[1], 0);
             EXPECT_EQ(w.RecipeSourceFlag, "1");
             EXPECT_TRUE(w.Command1[6].isEnabled());
         }},
        {"phrase for the product name",
         [](MPPPM& w) {
             w.PhraseKind = 12;
             shared().PhrasePickerText = "Polo shirt";
         },
         [](MPPPM& w) {
             EXPECT_EQ(w.Text1[4].text(), "Polo shirt");
             EXPECT_EQ(w.PhraseKind, 0);
             EXPECT_EQ(shared().PhrasePickerText, "");
         }},
        {"phrase picker left without a phrase",
         [](MPPPM& w) {
             w.PhraseKind = 10;
             w.Text1[39].setText("kept");
         },
         [](MPPPM& w) {
             EXPECT_EQ(w.Text1[39].text(), "kept");
             EXPECT_EQ(w.PhraseKind, 0);
         }},
        {"measurement picker left without a pick",
         [](MPPPM&) {
             shared().MeasurementPick = -1;
             shared().StandardReflectance[3] = 40;
         },
         [](MPPPM&) {
             EXPECT_EQ(shared().MeasurementPick, 0);
             EXPECT_EQ(shared().StandardReflectance[3], 40);
         }},
        {"stored measurement picked for the dyed sample",
         [](MPPPM& w) {
             shared().MeasurementPick = 4711;
             w.MeasurementPickTarget = 2;
         },
         [](MPPPM& w) {
             EXPECT_EQ(shared().MeasurementPick, 0);
             EXPECT_EQ(textOf(w.Label1[136]), "4711");
         }},
        {"colour library picked",
         [](MPPPM& w) {
             shared().LibraryPicked = 1;
             w.LibraryListMode = 1;
             for (int p = 1; p <= 31; ++p) shared().StandardReflectance[p] = float(p);
         },
         [](MPPPM& w) {
             EXPECT_EQ(shared().LibraryPicked, 0);
             EXPECT_EQ(w.LibraryListMode, 0);
             EXPECT_EQ(w.LibraryTargetCurve[1], 1.0f);
             EXPECT_EQ(w.LibraryTargetCurve[31], 31.0f);
         }},
        {"combination chosen in the automatic search",
         [](MPPPM& w) {
             auto& s = shared();
             s.SearchReturnFlag = 9;
             s.RecipeDyeNames[1] = "  Navy R ";
             s.DyeMaterials[1] = 7;
             for (int r = 1; r <= 9; ++r) w.Text1[15 + r].setText("2.0");
         },
         [](MPPPM& w) {
             EXPECT_EQ(shared().SearchReturnFlag, 0);
             EXPECT_EQ(w.Text1[7].text(), "Navy R");
             EXPECT_EQ(textOf(w.Label19[0]), "7");
             EXPECT_EQ(textOf(w.Label19[1]), "-");
             for (int r = 1; r <= 9; ++r) EXPECT_EQ(w.Text1[15 + r].text(), "") << r;
         }},
        {"dyes ticked in the dye table",
         [](MPPPM& w) {
             auto& s = shared();
             s.CurrentMaterial = 1;
             int32_t record = 5;
             int16_t material = 1;
             engine::dyeDatabase().DyeHeaderBuffer.name = "Turquoise G";
             ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, {}, material));
             s.SelectionDyeRecords[0] = 1;
             s.SelectionDyeRecords[2] = 5;
             s.DyeMaterials[2] = 1;
             w.DyeTablePickPending = 1;
             w.Text1[7].setText("old");
         },
         [](MPPPM& w) {
             EXPECT_EQ(w.DyeTablePickPending, 0);
             EXPECT_EQ(w.Text1[7].text(), "");
             EXPECT_EQ(w.Text1[8].text(), "Turquoise G");
             EXPECT_EQ(textOf(w.Label19[1]), "1");
         },
         true},  // the picks are taken in the material selected again
        // Material 26 left in force by another window's look is not the main window's: nothing
        // its figures stand on changed, so nothing is selected again.
        {"nothing pending, material 26 left by another window",
         [](MPPPM&) { shared().CurrentMaterial = 26; },
         [](MPPPM& w) {
             EXPECT_EQ(shared().CurrentMaterial, 26);
             EXPECT_NE(backOf(w.Label14[25]), qbOf(9));
         },
         false},
        {"nothing pending, material out of range becomes 1",
         [](MPPPM&) { shared().CurrentMaterial = 27; },
         [](MPPPM&) { EXPECT_EQ(shared().CurrentMaterial, 1); },
         false},
    };
    ASSERT_EQ(w->WindowReady, 1);
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.CurrentMaterial = 1;
        c.pending(*w);
        markMaterialSelectors(*w);
        activate();
        c.expect(*w);
        EXPECT_EQ(materialSelectedAgain(*w), c.material);
        // No other hand-off value was left behind or set.
        EXPECT_EQ(s.DescriptionMode, 0);
        EXPECT_EQ(s.PickedCombinationCount, 0);
        EXPECT_EQ(s.QtxPickTarget, 0);
        EXPECT_EQ(s.CurveShape[0], 0);
        EXPECT_EQ(s.SharedFlags[1], 0);
        EXPECT_EQ(s.MeasurementPick, 0);
        EXPECT_EQ(s.LibraryPicked, 0);
        EXPECT_EQ(s.SearchReturnFlag, 0);
        EXPECT_EQ(w->DyeTablePickPending, 0);
        EXPECT_EQ(w->PhraseKind, 0);
        EXPECT_NE(s.ListRequest.chars(100, 1), "c");
        s.reset();
        s.DataRoot = DefaultDataRoot;
        s.CurrentMaterial = 1;
    }
}

TEST_F(ActivationTest, TwoPendingValuesAreTakenOnePerActivationInOrder) {
    auto& s = shared();
    s.PickedCombinationCount = -777;
    s.SearchReturnFlag = 9;
    s.RecipeDyeNames[1] = "Scarlet";
    s.DyeMaterials[1] = 2;
    activate();  // the job list is reloaded; the dyes wait
    EXPECT_EQ(s.PickedCombinationCount, 0);
    EXPECT_EQ(s.SearchReturnFlag, 9);
    EXPECT_NE(w->Text1[7].text(), "Scarlet");
    activate();  // now the dyes
    EXPECT_EQ(s.SearchReturnFlag, 0);
    EXPECT_EQ(w->Text1[7].text(), "Scarlet");

    // A curve from a text file comes before a phrase.
    s.QtxPickTarget = 1;
    s.StandardReflectance[1] = 55.5f;
    w->PhraseKind = 13;
    s.PhrasePickerText = "Cotton";
    activate();
    EXPECT_EQ(textOf(w->Label17[0]), "55.50");
    EXPECT_EQ(w->PhraseKind, 13);
    EXPECT_EQ(w->Text1[5].text(), "");
    activate();
    EXPECT_EQ(w->Text1[5].text(), "Cotton");
    EXPECT_EQ(w->PhraseKind, 0);
}

TEST_F(ActivationTest, FirstActivationCompletesTheSetUpFromTheSettings) {
    // Made by the load's first activation on a fresh root: year selectors from the clock,
    // the panel numbers, the default pass limits and panel cell 81.
    EXPECT_EQ(w->WindowReady, 1);
    EXPECT_EQ(textOf(w->Label2[3]), "2025");
    EXPECT_EQ(textOf(w->Label2[0]), "2022");
    EXPECT_EQ(textOf(w->Label15[0]), "1");
    EXPECT_EQ(textOf(w->Label15[56]), "57");
    EXPECT_EQ(w->Text1[37].text(), "0.75");
    EXPECT_EQ(w->Text1[38].text(), "6.0");
    EXPECT_EQ(backOf(w->Label8[81]), qbOf(9));
    EXPECT_EQ(backOf(w->Label8[82]), qbOf(0));
    EXPECT_EQ(engine::shared().CurrentMaterial, 1);  // no settings record: 0, made 1
}

TEST_F(ActivationTest, AStoredMeasurementPickChoosesTheFollowUpModeOncePerJob) {
    struct Case {
        const char* options;  // the follow-up options from character 1 (2 addition, 3 adjust)
        bool sample;
        int16_t mode;        // the working mode chosen (0: none)
        const char* char20;  // character 20 afterwards
    };
    const Case cases[] = {
        {"x02", true, 1, "7"}, {"x20", true, 2, "7"}, {"x22", true, 0, "7"},
        {"x  ", true, 0, "7"}, {"x02", false, 0, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + (c.sample ? " with sample" : " no sample"));
        auto& s = shared();
        s.FollowUpOptions.setText(c.options);
        s.BatchReflectance[3] = c.sample ? 30.0f : 0.0f;
        w->WorkingMode = 0;
        s.MeasurementPick = 8;
        activate();
        EXPECT_EQ(w->WorkingMode, c.mode);
        EXPECT_EQ(s.FollowUpOptions.chars(20, 1), c.char20);
        // A second pick in the same job does not choose again.
        w->WorkingMode = 0;
        s.MeasurementPick = 9;
        activate();
        EXPECT_EQ(w->WorkingMode, 0);
    }
}

TEST_F(ActivationTest, TheFollowUpModeNeitherUsesNorConsumesAnArmedSave) {
    auto& s = shared();
    testing::click(&w->Label1[114]);  // "save" armed by the user
    s.FollowUpOptions.setText("x02");
    s.BatchReflectance[3] = 30;
    s.MeasurementPick = 8;
    activate();
    EXPECT_EQ(w->WorkingMode, 1);
    EXPECT_EQ(w->RememberNextChoice, 1);
    EXPECT_EQ(backOf(w->Label1[114]), qbOf(9));
    EXPECT_FALSE(std::filesystem::exists(engine::settingsFilePath(62)));
    testing::click(&w->Label1[57]);  // the user's own choice is stored
    EXPECT_EQ(w->RememberNextChoice, 0);
    EXPECT_EQ(testing::readBytes(engine::settingsFilePath(62)).at(0), '2');
}

TEST_F(ActivationTest, APickUpDuringACalculationAsksForItOnceAndLeavesTheRunAlone) {
    w->CalculationRunning = 1;  // this activation came through the calculation's event pump
    engine::shared().MeasurementPick = 12;
    activate();
    EXPECT_EQ(w->CalculationRunning, 1);
    EXPECT_EQ(w->RecalculationRequested, 1);
    EXPECT_EQ(engine::shared().MeasurementPick, 0);
    w->CalculationRunning = 0;
}

}  // namespace
}  // namespace tinctor::mainwindow::navtest

namespace tinctor::mainwindow::navtest {
namespace {

TEST_F(ActivationTest, APhraseStillBeingChosenIsWaitedForNotDropped) {
    registerPickers();
    w->Label1_Click(141);  // the job state's phrase picker
    ASSERT_TRUE(pickers().phrases && pickers().phrases->isVisible());
    ASSERT_EQ(w->PhraseKind, 10);
    activate();  // the user looks at the main window while the picker stays open
    EXPECT_EQ(w->PhraseKind, 10) << "the phrase is still to come";
    GET420& picker = *pickers().phrases;
    picker.Text1[1].setText("second dip");
    testing::click(&picker.Label1[0]);
    ASSERT_FALSE(picker.isVisible());
    activate();
    EXPECT_EQ(w->Text1[39].text(), "second dip");
    EXPECT_EQ(w->PhraseKind, 0);
    pickers().reset();
}

}  // namespace
}  // namespace tinctor::mainwindow::navtest

#include "colour/measurement_record.h"
#include "platform/host_path.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::mainwindow::navtest {
namespace {

// A curve of 30 % plus a tenth of a percent per point, distinct at every point.
colour::Curve stepCurve(float base) {
    colour::Curve c;
    for (int p = 1; p <= 31; ++p) c[p] = base + 0.1f * static_cast<float>(p);
    return c;
}

TEST_F(ActivationTest, AStoredMeasurementStillBeingPickedIsWaitedForAndLandsInTheStandard) {
    registerPickers();
    // Three stored measurements, numbers 2, 3 and 4 (record 1 is the archive's placeholder).
    for (int k = 1; k <= 3; ++k) {
        colour::MeasurementRecord record;
        colour::putRecordCurve(record, stepCurve(10.0f * static_cast<float>(k)));
        ASSERT_EQ(tools::archiveMeasurement(DefaultDataRoot, record, {}), k + 1);
    }
    w->Label1_Click(135);  // the standard's stored-measurement picker
    ASSERT_TRUE(pickers().storedMeasurements && pickers().storedMeasurements->isVisible());
    const std::string labelBefore = textOf(w->Label1[135]);
    activate();  // the user looks at the main window while the picker stays open
    EXPECT_EQ(shared().MeasurementPick, 1) << "the pick is still to come";
    EXPECT_EQ(textOf(w->Label1[135]), labelBefore) << "no false measurement number";

    RRRGET& picker = *pickers().storedMeasurements;
    int cell = -1;
    for (int i = 0; i < StoredCells; ++i)
        if (textOf(picker.Label1[i]) == "3") cell = i;
    ASSERT_GE(cell, 0);
    testing::click(&picker.Label1[cell]);
    ASSERT_FALSE(picker.isVisible());
    activate();
    EXPECT_EQ(textOf(w->Label1[135]), "3");
    // Measurement 3 is the second stored curve: 20 % + 0.1 per point, in the standard row.
    for (int p = 1; p <= 31; ++p) EXPECT_NEAR(shared().StandardReflectance[p], 20.0f + 0.1f * p, 0.006f) << p;
    EXPECT_EQ(shared().BatchReflectance[3], 0.0f) << "nothing lands in the dyed sample";
    for (int p = 0; p <= 30; ++p) EXPECT_NE(textOf(w->Label20[p]), "0.00") << p;
    pickers().reset();
}

TEST_F(ActivationTest, AReflectanceFileStillBeingChosenIsWaitedForAndLandsInTheStandard) {
    registerPickers();
    platform::makeFolders("d:\\zqr31");
    std::string text = "STD_R=";
    for (int i = 1; i <= 31; ++i) text += std::to_string(40 + i) + ".25,";
    text += "\r\n" + std::string(400, ' ');
    testing::writeBytes(platform::hostPath("d:\\zqr31") / "shade1.qtx", std::vector<uint8_t>(text.begin(), text.end()));

    w->Label1_Click(121);  // the standard's reflectance-file picker
    ASSERT_TRUE(pickers().reflectanceFiles && pickers().reflectanceFiles->isVisible());
    activate();
    EXPECT_EQ(shared().QtxPickTarget, 1) << "the file is still to come";
    for (int p = 0; p <= 30; ++p) EXPECT_NE(textOf(w->Label17[p]), "0.00") << p;

    PATHDIR& picker = *pickers().reflectanceFiles;
    ASSERT_EQ(textOf(picker.Label2[0]), "shade1");
    testing::click(&picker.Label1[0]);
    testing::click(&picker.Command1[1]);  // OK
    ASSERT_FALSE(picker.isVisible());
    activate();
    EXPECT_EQ(shared().QtxPickTarget, 0);
    for (int p = 1; p <= 31; ++p) {
        EXPECT_FLOAT_EQ(shared().StandardReflectance[p], 40.0f + p + 0.25f) << p;
        EXPECT_EQ(textOf(w->Label17[p - 1]), std::to_string(40 + p) + ".25") << p;
    }
    EXPECT_EQ(shared().BatchReflectance[3], 0.0f);
    pickers().reset();
}

}  // namespace
}  // namespace tinctor::mainwindow::navtest
