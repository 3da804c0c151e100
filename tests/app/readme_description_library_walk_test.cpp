// The README's sections "The colour description window" and "The colour library", walked as
// written on a fresh data root through the real windows opened from the real main window: the
// left "Adjust" under "Mi Vrl", the note beside "OK", what "OK", "End" and "LIST" hand back,
// save and print, the bracketing trials, the demonstration recipes behind "1~9"; the library's
// switches where the README places them, its "OK" loading the first hit as a trial dyeing and
// its "END" handing back nothing.
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "huecircle/description_window.h"
#include "huecircle/dye_data_editor.h"
#include "library/colour_library_window.h"
#include "ui/draw_record.h"
#include "engine/state/working_state.h"

#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

constexpr const char* GoldenYellow = "Golden Yellow GR";

std::vector<fs::path> pdfsIn(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".pdf") out.push_back(e.path());
    return out;
}

class ReadmeDescription : public RefusalFreeWalk {
protected:
    // "A first match" done; the left "Adjust" opens the colour description window.
    huecircle::DCH3131* openDescription() {
        firstMatch();
        auto* description = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
        EXPECT_TRUE(description);
        return description;
    }
    // The job list reads the first match's colour number (the job header's box may read it too).
    bool jobListed() {
        for (QWidget* w : allCaptioned(main, QStringLiteral("BR-001")))
            if (!w->inherits("QLineEdit")) return true;
        return false;
    }
};

// "The "Adjust" button in the left column of the main window (teal, under "Mi Vrl")".
TEST_F(ReadmeDescription, TheLeftAdjustSitsUnderMiVrl) {
    toEnglish();
    QWidget* adjust = captioned(main, "Adjust", Where::Left);
    QWidget* mi = captioned(main, "Mi Vrl");
    ASSERT_TRUE(adjust && mi);
    EXPECT_GT(placeOf(adjust).y(), placeOf(mi).y()) << "under Mi Vrl";
    EXPECT_LT(std::abs(placeOf(adjust).x() - placeOf(mi).x()), mi->width()) << "in its column";
}

// "confirm ("OK") writes the adjusted recipe back into the grid and also saves the job, as the
// note "OK also saves the job" beside it says: ... the job appears at the top of the job list
// and the main window empties for the next job."
TEST_F(ReadmeDescription, OkSavesTheJobAndEmptiesTheMainWindow) {
    auto* description = openDescription();
    ASSERT_TRUE(description);
    QWidget* ok = button(description, "OK");
    QWidget* note = captioned(description, "OK also saves the job");
    ASSERT_TRUE(ok && note);
    EXPECT_LT(std::abs(placeOf(note).y() - placeOf(ok).y()), ok->height()) << "the note on OK's row";
    EXPECT_FALSE(jobListed());
    testing::click(ok);
    EXPECT_FALSE(description->isVisible());
    settleMain();
    EXPECT_TRUE(jobListed()) << "the saved job heads the job list";
    QWidget* colourNumber = boxUnder("Colour no.");
    ASSERT_TRUE(colourNumber);
    EXPECT_EQ(textOf(*colourNumber), "") << "the main window empties for the next job";
}

// ""End" closes without handing anything back or saving."
TEST_F(ReadmeDescription, EndClosesWithoutSaving) {
    auto* description = openDescription();
    ASSERT_TRUE(description);
    const auto dyes = dyeBoxes();
    ASSERT_GE(dyes.size(), 3u);
    testing::click(button(description, "End"));
    EXPECT_FALSE(description->isVisible());
    settleMain();
    EXPECT_FALSE(jobListed()) << "nothing saved";
    EXPECT_EQ(textOf(*boxUnder("Colour no.")), "BR-001") << "the job stays on the screen";
    EXPECT_EQ(textOf(*dyeBoxes().front()), GoldenYellow);
}

// "Eight bracketing trials around the adjusted colour are listed under the three-dye table:
// with the demo job's corrected recipe each trial lies within 10 % of its amounts."
TEST_F(ReadmeDescription, EightBracketingTrialsLieWithinTenPercent) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    for (int r = 1; r <= 3; ++r) {
        const double adjusted = numberOf(d->Text1[17 + r]);
        ASSERT_GT(adjusted, 0.0) << "row " << r << " has an adjusted amount";
        for (int k = 1; k <= 8; ++k) {
            const std::string cell = textOf(d->Label5[9 * (k - 1) + r - 1]);
            ASSERT_FALSE(cell.empty()) << "trial " << k << " row " << r;
            EXPECT_NEAR(std::atof(cell.c_str()), adjusted, 0.1 * adjusted) << "trial " << k << " row " << r;
        }
    }
}

// ""LIST" lists them ... and, while the "List" toggle beside it is on (as it is when the window
// opens), also prints them (a PDF in `<root>/d/zq18vrl/print/` when no printer is set up) and
// confirms."
TEST_F(ReadmeDescription, ListPrintsToThePrintFolderAndConfirms) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    QWidget* list = button(d, "LIST");
    QWidget* toggle = captioned(d, "List");
    ASSERT_TRUE(list && toggle);
    EXPECT_EQ(rightOf(d, toggle), list) << "the toggle beside LIST";
    const fs::path print = root.path() / "d" / "zq18vrl" / "print";
    EXPECT_TRUE(pdfsIn(print).empty());
    testing::click(list);
    const auto pdfs = pdfsIn(print);
    ASSERT_EQ(pdfs.size(), 1u) << "one PDF in " << print;
    EXPECT_GT(fs::file_size(pdfs.front()), 1000u);
    EXPECT_FALSE(d->isVisible()) << "LIST confirms";
    settleMain();
    EXPECT_TRUE(jobListed()) << "and the confirm saved the job";
}

// ""1~9" widens the window to the twelve demonstration recipes ... on a fresh data root a
// recipe clicked turns magenta, loads nothing, and the two measurements it lacks are named
// beside the list."
TEST_F(ReadmeDescription, ADemonstrationRecipeWithoutItsMeasurementsLoadsNothing) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    const int narrow = d->width();
    testing::click(captioned(d, "1~9"));
    QApplication::processEvents();
    EXPECT_GT(d->width(), narrow) << "the window widens";
    const std::string code = textOf(d->Text1[0]);
    testing::click(&d->Label17[0]);
    EXPECT_EQ(d->Label17[0].backColour(), ui::qb(ui::RefusalColour)) << "the recipe turns magenta";
    EXPECT_EQ(ui::qb(ui::RefusalColour), QColor(255, 0, 255)) << "the refusal colour is magenta";
    EXPECT_EQ(textOf(d->Text1[0]), code) << "loads nothing";
    // The two measurement numbers it reads, both in the archive's demonstration range.
    int standard = 0, sample = 0;
    const std::string numbers = textOf(d->Label2[144]);
    ASSERT_EQ(std::sscanf(numbers.c_str(), "%d, %d", &standard, &sample), 2) << numbers;
    for (int n : {standard, sample}) {
        EXPECT_GE(n, 2753) << numbers;
        EXPECT_LE(n, 2830) << numbers;
    }
    EXPECT_FALSE(textOf(d->Label2[143]).empty()) << "the reason is named";
    ui::windows().refusals.clear();  // the refusal is what this walk expects
}

// The colour library, step 1: ""Standard" (top, left of "Build library") ... ("Dyed", under it"
// and step 2: ""Build library" (top right)"; step 3: "the "Search" button (top middle, right
// of the "Search" and "Order" switches)".
TEST_F(ReadmeDescription, TheLibrarysSwitchesSitWhereTheReadmeSays) {
    toEnglish();
    QWidget* library = clickOpens(captioned(main, "Library", Where::Left));
    ASSERT_TRUE(library);
    QWidget* ccn = captioned(main, "CCN (3)");
    ASSERT_TRUE(ccn);
    EXPECT_LT(placeOf(captioned(main, "Library", Where::Left)).y(), placeOf(ccn).y()) << "above CCN (3)";
    QWidget* standard = captioned(library, "Standard");
    QWidget* dyed = captioned(library, "Dyed");
    QWidget* build = button(library, "Build library");
    QWidget* searchButton = captioned(library, "Search", Where::Right);
    QWidget* searchSwitch = captioned(library, "Search", Where::Left);
    QWidget* order = captioned(library, "Order");
    ASSERT_TRUE(standard && dyed && build && searchButton && searchSwitch && order);
    EXPECT_TRUE(searchButton->inherits("QPushButton"));
    EXPECT_LT(placeOf(standard).x(), placeOf(build).x()) << "Standard left of Build library";
    EXPECT_GT(placeOf(dyed).y(), placeOf(standard).y()) << "Dyed under Standard";
    EXPECT_EQ(placeOf(dyed).x(), placeOf(standard).x());
    EXPECT_GT(placeOf(searchButton).x(), placeOf(searchSwitch).x());
    EXPECT_GT(placeOf(searchButton).x(), placeOf(order).x());
    testing::click(button(library, "END"));
    EXPECT_FALSE(library->isVisible());
}

// Step 4: ""OK" (green) closes the window and lists the hits in the main window's job list with
// their differences (BR-001, 0.00); the first hit is loaded as a trial dyeing of today's job
// (its curve as the dyed sample, its dyes in the grid, "Adjust" chosen)".
TEST_F(ReadmeDescription, LibraryOkLoadsTheFirstHitAsATrialDyeing) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    measureInMain("standard.txt", "Standard");
    for (QWidget* box : dyeBoxes()) EXPECT_EQ(textOf(*box), "") << "the grid is empty before";
    QWidget* library = clickOpens(captioned(main, "Library", Where::Left));
    ASSERT_TRUE(library);
    testing::click(captioned(library, "Standard"));
    testing::click(button(library, "Build library"));
    testing::click(captioned(library, "Search", Where::Right));
    ASSERT_TRUE(shows(library, "BR-001"));
    QWidget* ok = button(library, "OK");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ui::backColour(ok), QColor(0, 255, 0)) << "green";
    testing::click(ok);
    EXPECT_FALSE(library->isVisible());
    settleMain();
    const auto dyes = dyeBoxes();
    ASSERT_GE(dyes.size(), 3u);
    EXPECT_EQ(textOf(*dyes[0]), GoldenYellow);
    EXPECT_EQ(textOf(*dyes[1]), "Red 3B");
    EXPECT_EQ(textOf(*dyes[2]), "Blue BR");
    EXPECT_EQ(main->WorkingMode, 1) << "\"Adjust\" chosen";
    // The hit's curve (the saved standard, measured from the same file as today's) as the dyed sample.
    for (int i = 0; i < 31; ++i) {
        EXPECT_FALSE(textOf(main->Label20[i]).empty()) << i;
        EXPECT_EQ(textOf(main->Label20[i]), textOf(main->Label17[i])) << i;
    }
    QWidget* listed = nullptr;
    for (QWidget* w : allCaptioned(main, QStringLiteral("BR-001")))
        if (!w->inherits("QLineEdit")) listed = w;
    ASSERT_TRUE(listed);
    EXPECT_EQ(textOf(*rightOf(main, listed)), "0.00") << "the hit listed with its difference";
}

// ""END" closes without": the job list and the job on the screen stay as they were.
TEST_F(ReadmeDescription, LibraryEndHandsBackNothing) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    measureInMain("standard.txt", "Standard");
    QWidget* library = clickOpens(captioned(main, "Library", Where::Left));
    ASSERT_TRUE(library);
    testing::click(captioned(library, "Standard"));
    testing::click(button(library, "Build library"));
    testing::click(captioned(library, "Search", Where::Right));
    testing::click(button(library, "END"));
    EXPECT_FALSE(library->isVisible());
    settleMain();
    for (QWidget* box : dyeBoxes()) EXPECT_EQ(textOf(*box), "") << "nothing loaded";
    QWidget* listed = captioned(main, "BR-001");
    ASSERT_TRUE(listed) << "the month's jobs still listed";
    EXPECT_NE(textOf(*rightOf(main, listed)), "0.00") << "no difference column of hits";
}

// "Each row's code is looked up in the current material: a known dye shows the material's number
// in the "k" cell and the colour of its middle level on its addition cell; an unknown code stays
// grey. In the bracketing table the code cells are light blue where the dye has complete
// hue-circle dye data".
TEST_F(ReadmeDescription, KnownRowsShowTheMaterialAndUnknownCodesStayGrey) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    const std::string material = std::to_string(engine::shared().CurrentMaterial);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(textOf(d->Label2[160 + r]), material) << "row " << r;
        EXPECT_NE(d->Label18[r - 1].backColour(), QColor(100, 100, 100)) << "row " << r << " coloured";
        EXPECT_EQ(d->Label4[r - 1].backColour(), ui::qb(11)) << "row " << r << " has hue-circle data";
    }
    type(&d->Text1[3], "NO SUCH DYE");
    EXPECT_EQ(textOf(d->Label2[164]), "") << "an unknown code names no material";
    EXPECT_EQ(d->Label18[3].backColour(), QColor(100, 100, 100)) << "and stays grey";
}

// The display modes and the strength sources as the English window reads them: "Curve" ("線調"),
// "Illum." ("光源"), "Add" ("追加"), "DCH" and "Reflect." ("反射率").
TEST_F(ReadmeDescription, TheModeSwitchesReadInEnglish) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    QWidget* curve = captioned(d, "Curve");
    QWidget* illuminants = captioned(d, "Illum.");
    QWidget* yrb = captioned(d, "YRB");
    QWidget* reflectance = captioned(d, "Reflect.");
    QWidget* dch = captioned(d, "DCH");
    ASSERT_TRUE(curve && illuminants && yrb && reflectance && dch);
    EXPECT_EQ(rightOf(d, curve), illuminants);
    EXPECT_EQ(rightOf(d, yrb, "Add"), rightOf(d, yrb)) << "the addition mode right of YRB";
    EXPECT_EQ(rightOf(d, dch), reflectance);
    EXPECT_FALSE(shows(d, "線調"));
}

// ""追加" (addition mode, for a running bath) ... While the additions are shown the adjusted
// column reads "-", and so do the adjusted recipe's depth, chroma and hue ... the bracketing
// trials stay empty ("0" makes the used recipe the adjusted one again)."
TEST_F(ReadmeDescription, AdditionModeBlanksTheAdjustedRecipeAndZeroBringsItBack) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    QWidget* yrb = captioned(d, "YRB");
    testing::click(rightOf(d, yrb, "Add"));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(d->Text1[17 + r]), "-") << "row " << r;
    for (int k = 84; k <= 86; ++k) EXPECT_EQ(textOf(d->Label2[k]), "-") << "adjusted D C H";
    for (int k = 1; k <= 8; ++k)
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(d->Label5[9 * (k - 1) + r - 1]), "") << k << " " << r;
    double additions = 0;
    for (int r = 1; r <= 3; ++r) additions += numberOf(d->Label18[r - 1]);
    EXPECT_GT(additions, 0.0) << "additions are shown";
    testing::click(&d->Command1[23]);  // the "0" right of the wanted depth difference
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(numberOf(d->Text1[17 + r]), numberOf(d->Text1[8 + r])) << "row " << r;
}

// "confirm hands them to the main window's addition column and saves the job with them."
TEST_F(ReadmeDescription, AdditionConfirmSavesTheJobWithTheAdditions) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    testing::click(rightOf(d, captioned(d, "YRB"), "Add"));
    std::vector<double> handed;
    for (int r = 1; r <= 3; ++r) handed.push_back(numberOf(d->Label18[r - 1]));
    testing::click(button(d, "OK"));
    settleMain();
    ASSERT_TRUE(jobListed());
    // The job's correction round on disk holds the additions, in addition mode.
    int32_t count = 0;
    ASSERT_TRUE(engine::CorrectionRoundFile(engine::CountRecords, count, main->ArchiveMonthId));
    ASSERT_GE(count, 1);
    ASSERT_TRUE(engine::CorrectionRoundFile(engine::ReadRecord, count, main->ArchiveMonthId));
    const engine::CorrectionRoundRecord round = engine::jobArchive().CorrectionRoundBuffer;
    EXPECT_EQ(round.ColourNumber, "BR-001");
    EXPECT_EQ(round.Mode, 2) << "saved in addition mode";
    for (int r = 1; r <= 3; ++r)
        EXPECT_NEAR(round.Result[r], handed[static_cast<std::size_t>(r - 1)], 0.0001) << "row " << r;
}

// "step a row's amount": a row's "+" raises its adjusted amount by the chosen step (0.005 when
// the window opens).
TEST_F(ReadmeDescription, ARowsPlusStepsItsAdjustedAmount) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    const double before = numberOf(d->Text1[18]);
    testing::click(rightOf(d, &d->Text1[18], "+"));
    EXPECT_NEAR(numberOf(d->Text1[18]), before + 0.005, 1e-6);
}

// "Its "Base dyes" button opens the hue-circle dye data editor: each dye code's depth, chroma, hue
// and reference amount in pages of 24 ... SAVE needs the access code `4172039586*` typed into the
// box at its top. The demo ships all sixteen dyes ... a number typed outside the box's range
// (depth 26 to 52 ...) is refused in magenta and the number shown before comes back."
TEST_F(ReadmeDescription, BaseDyesOpensTheEditorWithItsSixteenDyesAndItsAccessCode) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    auto* editor = dynamic_cast<huecircle::DCHDAT*>(clickOpens(button(d, "Base dyes")));
    ASSERT_TRUE(editor);
    int named = 0;
    for (int i = 1; i <= 24; ++i) named += !textOf(editor->Text1[5 * i - 4]).empty();
    EXPECT_EQ(named, 16) << "the sixteen demo dyes on the first page of 24";
    const auto saves = allCaptioned(editor, QStringLiteral("SAVE"));
    ASSERT_EQ(saves.size(), 2u);
    for (QWidget* save : saves) EXPECT_FALSE(save->isEnabled()) << "SAVE waits for the access code";
    QWidget* top = &editor->Text1[0];
    for (QLineEdit* box : editor->findChildren<QLineEdit*>())
        if (box->isVisible()) {
            EXPECT_GE(placeOf(box).y(), placeOf(top).y()) << "the access box is at the top";
        }
    type(top, "4172039586*");
    for (QWidget* save : saves) EXPECT_TRUE(save->isEnabled()) << "the access code opens SAVE";
    const std::string depth = textOf(editor->Text1[2]);
    ASSERT_FALSE(depth.empty());
    type(&editor->Text1[2], "60");
    EXPECT_EQ(textOf(editor->Text1[2]), depth) << "the number shown before comes back";
    EXPECT_EQ(ui::backColour(&editor->Text1[2]), QColor(255, 0, 255)) << "refused in magenta";
    ui::windows().refusals.clear();  // the refusal is what this walk expects
}

// Step 4: "Click a row: ... the bottom rows show its curve under the standard's."
TEST_F(ReadmeDescription, ALibraryRowShowsItsCurveUnderTheStandards) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    measureInMain("standard.txt", "Standard");
    auto* library = dynamic_cast<library::CCSAAA*>(clickOpens(captioned(main, "Library", Where::Left)));
    ASSERT_TRUE(library);
    testing::click(captioned(library, "Standard"));
    testing::click(button(library, "Build library"));
    testing::click(captioned(library, "Search", Where::Right));
    QWidget* hit = captioned(library, "BR-001");
    ASSERT_TRUE(hit);
    testing::click(hit);
    for (int i = 0; i < 31; ++i) {
        EXPECT_FALSE(textOf(library->Label10[i]).empty()) << i;
        EXPECT_EQ(textOf(library->Label15[i]), textOf(library->Label10[i])) << "the saved standard, point " << i;
        EXPECT_GT(placeOf(&library->Label15[i]).y(), placeOf(&library->Label10[i]).y()) << "under the standard's";
    }
}

// Step 4: "After a search without hits "OK" shows the month's jobs again and keeps the job on the
// screen, its standard included."
TEST_F(ReadmeDescription, LibraryOkWithoutHitsKeepsTheJobAndItsStandard) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    measureInMain("standard.txt", "Standard");
    std::vector<std::string> standard;
    for (int i = 0; i < 31; ++i) standard.push_back(textOf(main->Label17[i]));
    ASSERT_FALSE(standard[15].empty());
    auto* library = dynamic_cast<library::CCSAAA*>(clickOpens(captioned(main, "Library", Where::Left)));
    ASSERT_TRUE(library);
    testing::click(captioned(library, "Dyed"));  // past dyed samples, none as near as the limit
    testing::click(button(library, "Build library"));
    testing::click(&library->Label11[0]);  // the smallest limit, 0.1
    ASSERT_EQ(textOf(library->Label11[0]), "0.1");
    testing::click(captioned(library, "Search", Where::Right));
    ASSERT_FALSE(shows(library, "BR-001")) << "no dyed sample within 0.1";
    testing::click(button(library, "OK"));
    EXPECT_FALSE(library->isVisible());
    settleMain();
    QWidget* listed = nullptr;
    for (QWidget* w : allCaptioned(main, QStringLiteral("BR-001")))
        if (!w->inherits("QLineEdit")) listed = w;
    ASSERT_TRUE(listed) << "the month's jobs listed again";
    EXPECT_NE(textOf(*rightOf(main, listed)), "0.00");
    for (int i = 0; i < 31; ++i) EXPECT_EQ(textOf(main->Label17[i]), standard[static_cast<std::size_t>(i)]) << i;
}

// "Whichever mode the window opens or stands in, the used recipe is described from the same dye
// strengths ..., so one recipe always gets the same depth, chroma and hue."
TEST_F(ReadmeDescription, TheUsedRecipeKeepsItsDescriptionInEveryMode) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    auto used = [d] {
        return textOf(d->Label2[81]) + " " + textOf(d->Label2[82]) + " " + textOf(d->Label2[83]);
    };
    const std::string opened = used();
    ASSERT_FALSE(textOf(d->Label2[81]).empty());
    for (const char* mode : {"Curve", "Illum.", "YRB", "Add"}) {
        QWidget* label = std::string(mode) == "Add" ? rightOf(d, captioned(d, "YRB"), "Add") : captioned(d, mode);
        testing::click(label);
        EXPECT_EQ(used(), opened) << "after " << mode;
    }
}

// "A move that cannot be made (no direction, a depth beyond the scale) shows the refusal colour
// on its button and changes nothing."
TEST_F(ReadmeDescription, AMoveWithoutDirectionIsRefusedOnItsButton) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    testing::click(&d->Command1[23]);  // "0": the adjusted recipe is the used one, no direction
    std::vector<std::string> before;
    for (int r = 1; r <= 3; ++r) before.push_back(textOf(d->Text1[17 + r]));
    QWidget* total = captioned(d, "Total DE", Where::Top);  // the wanted total difference's button
    ASSERT_TRUE(total);
    testing::click(total);
    EXPECT_EQ(ui::backColour(total), ui::qb(ui::RefusalColour));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(textOf(d->Text1[17 + r]), before[static_cast<std::size_t>(r - 1)]);
    ui::windows().refusals.clear();  // the refusal is what this walk expects
}

// ""LIST" lists them in the diagram's picture (over the diagram), each dye's whole name left of
// its amounts" (with the "List" toggle off, LIST only lists).
TEST_F(ReadmeDescription, ListDrawsEachDyesWholeNameLeftOfItsAmounts) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    testing::click(captioned(d, "List"));  // printing off
    ui::DrawRecord drawn;
    d->Picture1->record = &drawn;
    testing::click(button(d, "LIST"));
    d->Picture1->record = nullptr;
    EXPECT_TRUE(d->isVisible()) << "without printing LIST does not confirm";
    const std::string amount = textOf(d->Label5[0]);  // trial 1's Golden Yellow GR
    ASSERT_FALSE(amount.empty());
    // The list comes in three blocks (trials 1 3 5, 2 4 6, 7 8), each dye's name heading its line
    // in every block.
    for (const char* dye : {GoldenYellow, "Red 3B", "Blue BR"}) {
        int names = 0, amounts = 0;
        for (const ui::DrawOp& name : drawn) {
            if (name.kind != ui::DrawKind::Text || name.text.trimmed() != QString::fromUtf8(dye)) continue;
            ++names;
            d->Picture1->FontSize = name.fontSize;
            const double end = name.x1 + d->Picture1->TextWidth(name.text);
            for (const ui::DrawOp& op : drawn)
                if (op.kind == ui::DrawKind::Text && op.y1 == name.y1 && op.x1 > name.x1 &&
                    std::atof(op.text.trimmed().toStdString().c_str()) > 0) {
                    ++amounts;
                    EXPECT_LE(end, op.x1) << dye << " runs into " << op.text.toStdString();
                }
        }
        EXPECT_EQ(names, 3) << dye << " printed whole, once a block";
        EXPECT_EQ(amounts, 8) << dye << ": its eight trials' amounts right of the name";
    }
}

// "The display modes "Curve" ("線調") and "Illum." ("光源") run the recipe engine's correction on the
// dyed recipe and put it into the adjusted column, with ... the differences under six
// illuminants; a click on a row of the three-dye table puts that solve there instead."
TEST_F(ReadmeDescription, IllumShowsSixIlluminantsAndATriadRowPutsItsSolve) {
    auto* d = openDescription();
    ASSERT_TRUE(d);
    testing::click(captioned(d, "Illum."));
    for (const char* illuminant : {"D65", "A", "TL84", "CWF", "U3000", "C"}) EXPECT_TRUE(shows(d, illuminant));
    for (int k = 87; k <= 92; ++k) EXPECT_FALSE(textOf(d->Label2[k]).empty()) << "illuminant difference " << k;
    std::string corrected;
    for (int r = 1; r <= 3; ++r) corrected += textOf(d->Text1[17 + r]) + " ";
    for (int r = 1; r <= 3; ++r) EXPECT_GT(numberOf(d->Text1[17 + r]), 0.0) << "row " << r << " corrected";
    testing::click(&d->Label10[1]);  // the second row of the three-dye table
    std::string solved;
    for (int r = 1; r <= 3; ++r) solved += textOf(d->Text1[17 + r]) + " ";
    EXPECT_NE(solved, corrected) << "the row's solve replaces the correction";
}

}  // namespace
}  // namespace tinctor::app::readme
