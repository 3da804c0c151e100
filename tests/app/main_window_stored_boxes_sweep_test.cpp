// The main window's job header boxes show what a reloaded job stores: each box entered and
// left with the text it shows, then SAVE, leaves the job record byte for byte as it was; each
// box given an entry it cannot hold (not a number, longer than its stored field) refuses it in
// the refusal colour, shows its earlier text, and the save after it stores nothing changed.
#include <iostream>

#include "platform/clock.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/stored_value_sweep.h"

namespace tinctor::app::storedboxes {
namespace {

using readme::ReadmeWalk;
using readme::numberOf;
using readme::placeOf;
using readme::textOf;
namespace fs = std::filesystem;

// Every save of the sweep stamps the same minute, so that a record saved unchanged is the
// same bytes.
class SweepClock : public platform::Clock {
public:
    platform::DateTime now() const override { return {2026, 12, 14, 9, 30, 0}; }
};

class MainWindowStoredBoxes : public ReadmeWalk {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        ReadmeWalk::TearDown();
    }
    // The job of the job list's first row on the screen.
    void reload() {
        testing::click(&main->Label6[0]);
        QApplication::processEvents();
    }
    // SAVE, made available as leaving the colour number box makes it (a reloaded job's SAVE
    // waits for an entry).
    void save() {
        main->Text1[0].onGotFocus();
        main->Text1[0].onLostFocus();
        testing::click(&main->Command1[6]);
        QApplication::processEvents();
    }

    SweepClock clock;
};

TEST_F(MainWindowStoredBoxes, HeaderBoxesKeepTheStoredJobAndRefuseWhatItCannotHold) {
    firstMatch(false);  // standard, three dyes predicted, 10 kg
    const std::pair<int, const char*> header[] = {{0, "BR-001"},   {4, "Poplin 120"}, {1, "V-17"},
                                                  {2, "M3"},       {5, "Cotton"},     {6, "Second text"},
                                                  {39, "to dye"}};
    for (const auto& [box, text] : header) type(&main->Text1[box], text);
    save();
    // A reloaded job is saved once its colour number box has been left (SAVE waits for an
    // entry); that first save writes it as the main window holds a reloaded job (adjust mode,
    // no recipe source, no material for the empty rows): the state the sweep starts from.
    for (int pass = 0; pass < 2; ++pass) {
        reload();
        ASSERT_EQ(textOf(main->Text1[0]), "BR-001");
        save();
    }

    const std::string month = main->ArchiveMonthId;
    testing::StoredBoxCase sweep;
    sweep.window = "main window job header";
    sweep.files = {engine::jobFilePath(engine::archiveBook(), month), engine::roundFilePath(engine::archiveBook(), month)};
    ASSERT_TRUE(fs::exists(sweep.files[0]));
    sweep.arrange = [this] {
        reload();
        return static_cast<ui::Form*>(main);
    };
    sweep.save = [this] { save(); };
    // Longer than the stored fields: 30 characters for the colour number, product, material and
    // the second text, 12 for vat and machine numbers and the fabric weight, 40 for the state.
    sweep.refusedEntry = {{{"Text1", 0}, std::string(31, 'C')}, {{"Text1", 4}, std::string(31, 'P')},
                          {{"Text1", 1}, std::string(13, '1')}, {{"Text1", 2}, std::string(13, '2')},
                          {{"Text1", 5}, std::string(31, 'M')}, {{"Text1", 6}, std::string(31, 'S')},
                          {{"Text1", 3}, "10kg"},               {{"Text1", 39}, std::string(41, 'J')}};
    const std::set<int> headerBoxes = {0, 1, 2, 3, 4, 5, 6, 39};
    for (int index : main->Text1.indices())
        if (!headerBoxes.count(index)) sweep.leftOut[{"Text1", index}] = "not a header box: the recipe grid and its options";

    const auto faults = testing::sweepStoredBoxes(sweep);
    for (const auto& f : faults) ADD_FAILURE() << "Text1(" << f.box.second << "): " << f.what;
    std::cout << sweep.window << ": " << headerBoxes.size() << " boxes entered and left, then saved; "
              << headerBoxes.size() << " given a refused entry; " << faults.size() << " faults\n";
}

}  // namespace
}  // namespace tinctor::app::storedboxes
