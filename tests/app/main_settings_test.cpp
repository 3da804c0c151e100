// The main window computes under its own settings: D65 and the program's observer, each recipe
// row under the material it was typed, handed or loaded with. Another window that put another
// material, illuminant or observer in force for its own figures (a look at material 2 or 3 in
// the code sets, the dye editor or the dye table; the correction window under the 2-degree
// observer) and ended without putting them back changes none of its figures: VRL, an unsaved
// correction, the next job's SAVE, the job list graded at a SAVE, and a correction confirmed
// in the correction window.
#include "colour/colorimetry.h"
#include "correction/correction_window.h"
#include "engine/dyes/dye_database.h"
#include "engine/jobs/job_archive.h"
#include "library/recipe_sheet_window.h"
#include "engine/jobs/job_records.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/cie_reference.h"
#include "platform/cp950.h"

#include <QThread>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace tinctor::app::mainsettings {
namespace {

using readme::ReadmeWalk;
using readme::numberOf;
using readme::textOf;

// What another window may have left in force when it ended.
struct LeftInForce {
    const char* what;
    int16_t material, illuminant, observer;
};
const LeftInForce Leftovers[] = {
    {"material 2 looked at (code sets)", 2, colour::IlluminantD65, colour::Observer10},
    {"material 3 looked at, A and 2 degrees (a tool window's own view)", 3, colour::IlluminantA, colour::Observer2},
    {"illuminant C and 2 degrees (a solve that ends under C)", 1, colour::IlluminantC, colour::Observer2},
};

void leaveInForce(const LeftInForce& l) {
    engine::shared().CurrentMaterial = l.material;
    auto& c = colour::colorimetry();
    c.CurrentIlluminant = l.illuminant;
    c.CurrentObserver = l.observer;
    colour::loadWeightingTables();
}

class MainSettings : public ReadmeWalk {
protected:
    // Back in the main window from another window, as after a tool window's END.
    void backFromAnotherWindow() {
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        other.hide();
        ui::windows().lastActive = nullptr;  // a tool window of the program was the last active
        settleMain();
    }
    QWidget* figureRightOf(const char* caption) { return rightOf(main, captioned(main, caption)); }
    // The corrected recipe, its additions, the absorption multiplier and the price.
    std::vector<std::string> correctionFigures() {
        std::vector<std::string> out;
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(main->Label8[35 + r]));
        for (int r = 1; r <= 3; ++r) out.push_back(textOf(main->Label8[r - 1]));
        out.push_back(textOf(*figureRightOf("Absorption")));
        out.push_back(textOf(main->Label1[55]));  // the price, under "Price"
        return out;
    }
    // The job list's difference of the row whose colour number is `number` ("" when none).
    std::string listedDifference(const std::string& number) {
        for (int r = 0; r < 24; ++r)
            if (textOf(main->Label6[r]) == number) return textOf(main->Label7[r]);
        return {};
    }
    // The last job filed in the month SAVE writes into.
    engine::JobRecord lastFiledJob() {
        const std::filesystem::path jobs = engine::jobFilePath(main->SaveBook, main->SaveMonthId);
        const std::vector<uint8_t> bytes = testing::readBytes(jobs);
        EXPECT_GE(bytes.size(), engine::JobRecord::Size);
        if (bytes.size() < engine::JobRecord::Size) return {};
        return engine::JobRecord::decode(
            platform::ConstBytes(bytes.data() + bytes.size() - engine::JobRecord::Size, engine::JobRecord::Size));
    }
};

// The README's first match with its trial dyeing: VRL shows absorption 1.176 and price 0.75.
// Whatever another window left in force, VRL again shows the same figures.
TEST_F(MainSettings, VrlShowsTheSameFiguresWhateverAnotherWindowLeftInForce) {
    firstMatch();
    testing::click(button(main, "VRL"));
    const std::vector<std::string> own = correctionFigures();
    ASSERT_EQ(own[6], "1.176");
    ASSERT_EQ(own[7], "0.75");
    for (const LeftInForce& l : Leftovers) {
        SCOPED_TRACE(l.what);
        leaveInForce(l);
        backFromAnotherWindow();
        testing::click(button(main, "VRL"));
        EXPECT_EQ(correctionFigures(), own);
    }
}

// An unsaved correction on the screen stays through an activation and VRL after a look at
// another material; the next job's codes, typed while that material is still in force, are the
// dyes of the material lit under the grid and are filed with their amounts and material 1.
TEST_F(MainSettings, AnUnsavedCorrectionAndTheNextJobsDyesStayWithTheirOwnMaterial) {
    firstMatch();
    testing::click(button(main, "VRL"));
    const std::vector<std::string> own = correctionFigures();
    ASSERT_FALSE(own[0].empty());
    leaveInForce(Leftovers[1]);
    backFromAnotherWindow();
    EXPECT_EQ(correctionFigures(), own) << "after the activation";
    testing::click(button(main, "VRL"));
    EXPECT_EQ(correctionFigures(), own) << "after VRL";

    testing::click(captioned(main, "SAVE", Where::Left));
    ASSERT_TRUE(shows(main, "BR-001"));
    testing::click(button(main, "Clear"));
    leaveInForce(Leftovers[1]);
    measureInMain("standard.txt", "Standard");
    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
    for (int r = 0; r < 3; ++r) type(boxes[static_cast<std::size_t>(r)], codes[r]);
    testing::click(button(main, "VRL"));
    for (int r = 1; r <= 3; ++r) EXPECT_GT(numberOf(main->Text1[15 + r]), 0) << "row " << r << " predicted";
    type(boxUnder("Colour no."), "BR-002");
    testing::click(captioned(main, "SAVE", Where::Left));
    const engine::JobRecord filed = lastFiledJob();
    EXPECT_EQ(platform::trimmed(filed.ColourNumber), "BR-002");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(platform::trimmed(filed.DyeCodes[r]), codes[r - 1]);
        EXPECT_GT(filed.Amounts[r], 0) << codes[r - 1];
        EXPECT_EQ(filed.DyeMaterials[r], 1) << codes[r - 1];
    }
}

// An activation that works the figures out again (a recipe dye's record changed meanwhile)
// keeps the material lit under the grid: material 3, left in force by another window's look,
// is neither lit nor the material of a code typed afterwards.
TEST_F(MainSettings, AnActivationKeepsTheMaterialLitUnderTheGrid) {
    firstMatch(false);
    ASSERT_EQ(ui::backColour(&main->Label14[0]), ui::qb(9));
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::FindByName, record, "Blue BR", material));
    engine::dyeDatabase().DyeHeaderBuffer.unitPrice += 1;  // saved in the dye editor, say
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, {}, material));
    leaveInForce(Leftovers[1]);
    backFromAnotherWindow();
    EXPECT_EQ(ui::backColour(&main->Label14[0]), ui::qb(9)) << "material 1 stays lit";
    EXPECT_NE(ui::backColour(&main->Label14[2]), ui::qb(9)) << "material 3 is not lit";
    type(dyeBoxes()[3], "Turquoise G");
    EXPECT_EQ(engine::shared().DyeMaterials[4], 1);
}

// The job list graded at a SAVE: CMC(2:1) of the trial dyeing against the standard under D65
// and the 10-degree observer, as the CIE tables give it, whatever another window left in force.
TEST_F(MainSettings, TheJobListGradesUnderTheMainWindowsOwnSettings) {
    firstMatch();
    const auto s = testing::cieReferenceColour(engine::shared().StandardReflectance);
    const auto b = testing::cieReferenceColour(engine::shared().BatchReflectance);
    if (!s || !b) GTEST_SKIP() << "the CIE reference tables are not on this machine";
    const std::string byCie = platform::formatPattern(testing::cmc21Difference(*s, *b), "#0.00");
    const auto s2 = testing::cieReferenceColour(engine::shared().StandardReflectance, colour::IlluminantA, colour::Observer2);
    const auto b2 = testing::cieReferenceColour(engine::shared().BatchReflectance, colour::IlluminantA, colour::Observer2);
    ASSERT_TRUE(s2 && b2);
    ASSERT_NE(platform::formatPattern(testing::cmc21Difference(*s2, *b2), "#0.00"), byCie)
        << "the leftover settings would grade the job otherwise";
    leaveInForce(Leftovers[1]);
    testing::click(captioned(main, "SAVE", Where::Left));
    EXPECT_EQ(listedDifference("BR-001"), byCie);
}

// A correction confirmed in the correction window stays as it was handed: a click on the
// material lit under the grid, or VRL, shows it again with its price, under the main window's
// own settings.
TEST_F(MainSettings, ACorrectionConfirmedInTheCorrectionWindowStaysAsHanded) {
    firstMatch();
    QWidget* opened = clickOpens(captioned(main, "Adjust", Where::Bottom));
    auto* k = dynamic_cast<correction::KSSKSS*>(opened);
    ASSERT_TRUE(k);
    for (int i = 0; i < 3; ++i) testing::click(&k->Command1[1]);  // "+" on row 1
    std::vector<std::string> confirmed;
    for (int r = 0; r < 3; ++r) confirmed.push_back(textOf(k->Label16[r]));
    testing::click(&k->Command1[23]);  // confirm
    ASSERT_FALSE(k->isVisible());
    settleMain();
    std::vector<std::string> handed;
    for (int r = 1; r <= 3; ++r) handed.push_back(textOf(main->Label8[35 + r]));
    ASSERT_EQ(handed, confirmed);
    const std::vector<std::string> figures = correctionFigures();
    leaveInForce(Leftovers[1]);
    testing::click(&main->Label14[0]);  // material 1, lit already
    EXPECT_EQ(correctionFigures(), figures) << "after the material click";
    testing::click(button(main, "VRL"));
    EXPECT_EQ(correctionFigures(), figures) << "after VRL";
    // Another dyed amount is another dyeing: its correction is worked out afresh.
    type(&main->Text1[16], "1.3");
    testing::click(button(main, "VRL"));
    EXPECT_NE(textOf(main->Label8[36]), handed[0]);
    EXPECT_FALSE(textOf(main->Label8[36]).empty());
}


// Material 2 of the walk's data root: material 1's "Red 3B" with every level absorbing 40 nm
// lower (each level curve read four points further on), as a dye editor would have entered it.
void writeShiftedRed() {
    int32_t record = 0;
    int16_t one = 1, two = 2;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::FindByName, record, "Red 3B", one));
    ASSERT_GT(record, 0);
    const engine::DyeHeaderRecord header = engine::dyeDatabase().DyeHeaderBuffer;
    for (int k = 1; k <= 24; ++k) {
        int32_t from = record * 24 + k, to = 24 + k;
        colour::Curve curve, shifted;
        float concentration = 0;
        ASSERT_TRUE(engine::DyeLevelFile(engine::ReadRecord, from, curve, concentration, one));
        for (int i = 1; i <= 31; ++i) shifted[i] = curve[std::min(31, i + 4)];
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, to, shifted, concentration, two));
    }
    engine::dyeDatabase().DyeHeaderBuffer = header;
    int32_t first = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, first, {}, two));
    int32_t unused = 0;
    engine::DyeHeaderFile(engine::RecomputeSummaries, unused, "", two);
}

// The level of dye `name` in `material` whose concentration is nearest `amount`: its
// concentration and curve.
std::pair<float, colour::Curve> nearestLevel(const char* name, int16_t material, float amount) {
    int32_t record = 0;
    int16_t m = material;
    EXPECT_TRUE(engine::DyeHeaderFile(engine::FindByName, record, name, m));
    std::pair<float, colour::Curve> best{0.0f, {}};
    for (int k = 1; k <= 24; ++k) {
        int32_t at = record * 24 + k;
        colour::Curve curve;
        float concentration = 0;
        m = material;
        if (engine::DyeLevelFile(engine::ReadRecord, at, curve, concentration, m) && concentration > 0 &&
            (best.first == 0 || std::fabs(concentration - amount) < std::fabs(best.first - amount)))
            best = {concentration, curve};
    }
    EXPECT_GT(best.first, 0) << name << " has levels in material " << material;
    return best;
}

// The demo substrate as the shipped dye list gives it (the "substrate |" line).
colour::Curve shippedSubstrate() {
    std::ifstream in(testing::sourceDataDir() / "demo_material" / "dyes.txt");
    std::string line;
    colour::Curve c;
    while (std::getline(in, line))
        if (line.rfind("substrate", 0) == 0) {
            std::istringstream values(line.substr(line.find('|') + 1));
            for (int i = 1; i <= 31; ++i) values >> c[i];
        }
    return c;
}

double ksOf(double percent) {
    const double r = percent / 100;
    return (1 - r) * (1 - r) / (2 * r);
}
double reflectanceOf(double ks) { return 100 * (1 + ks - std::sqrt(ks * ks + 2 * ks)); }

// A recipe of two materials: Golden Yellow GR and Blue BR typed under material 1, Red 3B under
// material 2 (whose Red 3B absorbs 40 nm lower). The standard is mixed here by hand, by the
// Kubelka-Munk sum over the three dyes' own level records (1 %, 0.5 % of material 2's Red 3B,
// 0.25 %) on the shipped substrate. VRL predicts it back with each row's own dyes; with Red 3B
// looked up in the first row's material it would not.
TEST_F(MainSettings, ARecipeOfTwoMaterialsIsPredictedFromEachRowsOwnDyes) {
    toEnglish();
    writeShiftedRed();
    if (HasFatalFailure()) return;
    const struct {
        const char* name;
        int16_t material;
        float level;
    } rows[3] = {{"Golden Yellow GR", 1, 1.0f}, {"Red 3B", 2, 0.5f}, {"Blue BR", 1, 0.25f}};
    const colour::Curve substrate = shippedSubstrate();
    ASSERT_GT(substrate[31], 0);
    std::ostringstream text;
    text << "STD_R=";
    for (int i = 1; i <= 31; ++i) {
        double ks = ksOf(substrate[i]);
        for (const auto& row : rows) ks += ksOf(nearestLevel(row.name, row.material, row.level).second[i]) - ksOf(substrate[i]);
        text << std::fixed << std::setprecision(2) << reflectanceOf(ks) << ",";
    }
    {
        std::ofstream out(queue / "two_materials.txt");
        out << text.str() << "\n";
    }
    testing::click(button(main, "Standard"));
    if (main->Measurement) started.push_back(main->Measurement->programId());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((std::filesystem::exists(queue / "two_materials.txt") || !main->Measurement || main->Measurement->waiting()) &&
           std::chrono::steady_clock::now() < end) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_FALSE(std::filesystem::exists(queue / "two_materials.txt")) << "the stand-in took the standard";
    settleMain();

    const auto boxes = dyeBoxes();
    ASSERT_GE(boxes.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        testing::click(&main->Label14[rows[r].material - 1]);  // the material lit under the grid
        type(boxes[static_cast<std::size_t>(r)], rows[r].name);
        ASSERT_EQ(engine::shared().DyeMaterials[r + 1], rows[r].material) << rows[r].name;
    }
    testing::click(&main->Label14[0]);
    testing::click(button(main, "VRL"));
    // The amounts the standard was mixed from, to within what the dyes' build-up (less than in
    // proportion) and the levels the prediction works from allow.
    float shown[3];
    for (int r = 0; r < 3; ++r) {
        shown[r] = static_cast<float>(numberOf(main->Text1[16 + r]));
        EXPECT_NEAR(shown[r], rows[r].level, 0.1 * rows[r].level) << rows[r].name;
    }
    // The dyeing the amounts shown make, summed here over each row's own level nearest its
    // amount, matches the standard (CIE 1976 under D65, 10 degrees, from the CIE tables) to
    // within what the levels the prediction chose leave (about 1); with material 1's Red 3B in
    // row 2 the same amounts are far off (about 20).
    auto mixed = [&](int16_t redMaterial) {
        colour::Curve out;
        for (int i = 1; i <= 31; ++i) {
            double ks = ksOf(substrate[i]);
            for (int r = 0; r < 3; ++r) {
                const auto [c, curve] = nearestLevel(rows[r].name, r == 1 ? redMaterial : rows[r].material, shown[r]);
                ks += shown[r] / c * (ksOf(curve[i]) - ksOf(substrate[i]));
            }
            out[i] = static_cast<float>(reflectanceOf(ks));
        }
        return out;
    };
    const auto target = testing::cieReferenceColour(engine::shared().StandardReflectance);
    const auto own = testing::cieReferenceColour(mixed(2)), other = testing::cieReferenceColour(mixed(1));
    ASSERT_TRUE(target && own && other) << "the CIE tables";
    EXPECT_LT(testing::cie76Difference(*target, *own), 2.0);
    EXPECT_GT(testing::cie76Difference(*target, *other), 10.0);
    std::cout << "two materials: " << shown[0] << " " << shown[1] << " " << shown[2] << ", dE own "
              << testing::cie76Difference(*target, *own) << ", with material 1's Red 3B "
              << testing::cie76Difference(*target, *other) << std::endl;
}


// The correction window computes under its own material: a look at material 2 there with a
// code box left (its dye looked up in material 2) sets no row of the main window, whose VRL
// shows the same figures after the window's close. A dye typed there under material 2 reaches
// the main window with its confirm, as a dye of material 2.
TEST_F(MainSettings, TheCorrectionWindowsMaterialReachesTheMainWindowOnlyWithItsConfirm) {
    firstMatch();
    writeShiftedRed();
    if (HasFatalFailure()) return;
    testing::click(button(main, "VRL"));
    const std::vector<std::string> own = correctionFigures();
    ASSERT_EQ(own[6], "1.176");
    auto* k = dynamic_cast<correction::KSSKSS*>(clickOpens(captioned(main, "Adjust", Where::Bottom)));
    ASSERT_TRUE(k);
    testing::click(&k->Label11[1]);  // material 2
    type(&k->Text1[0], textOf(k->Text1[0]));  // row 1's code, left as it stands
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(engine::shared().DyeMaterials[r], 1) << "row " << r;
    // Golden Yellow GR is no dye of material 2: the row lost its code, the window's own work,
    // which its CLS drops.
    if (k->holdsUnfiledWork()) testing::click(&k->Command1[22]);
    k->close();
    QApplication::processEvents();
    ASSERT_FALSE(k->isVisible());
    settleMain();
    testing::click(button(main, "VRL"));
    EXPECT_EQ(correctionFigures(), own);

    k = dynamic_cast<correction::KSSKSS*>(clickOpens(captioned(main, "Adjust", Where::Bottom)));
    ASSERT_TRUE(k);
    testing::click(&k->Label11[1]);  // material 2
    type(&k->Text1[3], "Red 3B");     // row 4
    testing::click(&k->Command1[23]);  // confirm
    ASSERT_FALSE(k->isVisible()) << "the confirm closes the window";
    settleMain();
    EXPECT_EQ(textOf(main->Text1[10]), "Red 3B");
    EXPECT_EQ(engine::shared().DyeMaterials[4], 2) << "handed over as a dye of material 2";
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(engine::shared().DyeMaterials[r], 1) << "row " << r << ", not typed there";
}


// The recipe sheet of the saved job computes its single figures as the main window does (D65,
// the program's observer) and its illuminant table under each listed illuminant with that
// observer, whatever illuminant, observer and material another window's computation left in
// force: CMC(2:1) and ΔE*ab under A as the CIE tables give them for the 10-degree observer.
TEST_F(MainSettings, TheRecipeSheetComputesUnderTheProgramsObserver) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    ASSERT_TRUE(shows(main, "BR-001"));
    const int32_t record = std::atoi(textOf(main->Label26[0]).c_str());
    ASSERT_GT(record, 0);
    main->keepBookmark(0, {engine::archiveBook(), main->ArchiveMonthId, record, 0});
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(&main->Command1[29]));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(textOf(sheet->Label1[22]), "BR-001");
    colour::Curve standard, sample;
    for (int i = 1; i <= 31; ++i) {
        standard[i] = static_cast<float>(numberOf(sheet->Label9[i - 1]));
        sample[i] = static_cast<float>(numberOf(sheet->Label10[i - 1]));
    }
    const auto s = testing::cieReferenceColour(standard), b = testing::cieReferenceColour(sample);
    const auto sA = testing::cieReferenceColour(standard, colour::IlluminantA, colour::Observer10);
    const auto bA = testing::cieReferenceColour(sample, colour::IlluminantA, colour::Observer10);
    ASSERT_TRUE(s && b && sA && bA) << "the CIE tables";
    leaveInForce(Leftovers[1]);  // material 3, A and 2 degrees
    testing::click(&sheet->Command1[2]);  // LIST
    EXPECT_NEAR(numberOf(sheet->Label1[18]), testing::cmc21Difference(*s, *b), 0.0051);
    EXPECT_NEAR(numberOf(sheet->Label7[1]), testing::cie76Difference(*sA, *bA), 0.0051);
}

}  // namespace
}  // namespace tinctor::app::mainsettings
