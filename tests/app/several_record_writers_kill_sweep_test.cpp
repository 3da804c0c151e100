// Every user action that writes several records, killed through its window's own control: one
// table of writers, each window prepared with its work on screen, then clicked in forked
// children that are killed before each write step and at 100 random moments, run into a full
// disk and into each step failing (see tests/support/window_kill_sweep.h). After each run the
// next open reads the files back; the verdict is all old or all new, never a mix, never a
// record that is neither. Each row prints one line of the table ("KILL SWEEP | ...").
// The dye editor's name repair row damages a name with a CR (reading already turns a NUL into a
// blank): the listing of that material repairs it, in the same change as the working copies of
// the materials the repair steps through.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_factor_editor.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/pick_sets.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/layout_profile.h"
#include "engine/library/colour_library.h"
#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_files.h"
#include "engine/records/list_files.h"
#include "engine/records/list_records.h"
#include "engine/records/settings_store.h"
#include "engine/search/matching_run.h"
#include "engine/search/search_scratch.h"
#include "engine/state/working_state.h"
#include "huecircle/dye_data_editor.h"
#include "library/colour_library_window.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "mainwindow/main_window.h"
#include "mainwindow/phrase_picker.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "qc/qc_window.h"
#include "search/auto_search.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/engine/library/library_fixture.h"
#include "tests/qc/qc_fixture.h"
#include "tests/search/matching_run_fixture.h"
#include "tests/search/mi_list_fixture.h"
#include "tests/support/dye_data_root.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/program_windows.h"
#include "tests/support/qt_app.h"
#include "tests/support/window_kill_sweep.h"
#include "tests/support/window_modules.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

namespace fs = std::filesystem;
using testing::click;
using testing::KillSweepRow;
using testing::RecordFileOf;

// Writers whose click still writes its records one by one outside the all-or-nothing change:
// their rows run and print their verdict, marked OPEN, and do not fail. The lead decides when
// this list must be empty; a writer on it whose row passes fails, so that it is taken off.
const std::set<std::string>& notYetAtomic() {
    static const std::set<std::string> open = {
    };
    return open;
}

// Random kills per writer, on top of one kill before each write step.
constexpr int RandomKills = 100;

class KillSweepWindows : public testing::ProgramWindowTest {
protected:
    void SetUp() override {
        testing::ProgramWindowTest::SetUp();
        testing::resetWindowModules();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
    }
    void TearDown() override {
        for (auto& w : windows) w->hide();
        windows.clear();
        for (auto& release : releases) release();
        releases.clear();
        platform::setClock(nullptr);
        engine::jobArchive().reset();
        engine::listFiles().reset();
        testing::resetWindowModules();
    }

public:
    template <class W>
    W* open() {
        auto w = std::make_unique<W>();
        W* raw = w.get();
        windows.push_back(std::move(w));
        raw->Show();
        QApplication::processEvents();
        return raw;
    }
    // The clock stands still at `t` for the rest of the test.
    void fixClock(platform::DateTime t) {
        struct Still : platform::Clock {
            platform::DateTime at;
            platform::DateTime now() const override { return at; }
            double secondsSinceMidnight() const override { return at.hour * 3600.0 + at.minute * 60.0 + at.second; }
        };
        auto c = std::make_unique<Still>();
        c->at = t;
        platform::setClock(c.get());
        clock = std::move(c);
    }
    std::vector<std::unique_ptr<ui::Form>> windows;
    std::vector<std::function<void()>> releases;  // windows the registry holds, let go at the end
    std::unique_ptr<platform::Clock> clock;
};

std::vector<uint8_t> blanks(std::size_t n, uint8_t b = ' ') { return std::vector<uint8_t>(n, b); }

// The named write of a row whose files include some its click only guards: each of `written`
// changed by the click.
std::function<std::string(const testing::KillSweepFiles&, const testing::KillSweepFiles&)> changes(
    std::vector<std::filesystem::path> written) {
    return [written](const testing::KillSweepFiles& before, const testing::KillSweepFiles& after) {
        std::string missing;
        for (const auto& path : written) {
            const auto b = before.find(path), a = after.find(path);
            const bool same = (b == before.end() ? std::nullopt : b->second) == (a == after.end() ? std::nullopt : a->second);
            if (same) missing += (missing.empty() ? "" : ", ") + path.filename().string() + " unchanged";
        }
        return missing;
    };
}
KillSweepRow withWrite(KillSweepRow row, std::vector<std::filesystem::path> written) {
    row.madeItsWrite = changes(std::move(written));
    return row;
}

// --- K/S factor sets: set 3 active, set 7 and set 12 on file with factors of their own -------

void writeKsSet(int16_t set, const std::vector<std::string>& records) {
    std::string bytes;
    for (std::string r : records) {
        r.resize(20, ' ');
        bytes += r;
    }
    std::ofstream(engine::ksFactorFilePath(set), std::ios::binary) << bytes;
}
void installKsSets() {
    ASSERT_TRUE(platform::makeFolders(engine::KsFolder));
    for (int16_t set : {3, 7, 12}) {
        std::vector<std::string> r;
        for (int i = 1; i <= 31; ++i) r.push_back(engine::ksFactorText(0.5 + 0.01 * (set + i)) + " set " + std::to_string(set));
        writeKsSet(set, r);
    }
    writeKsSet(engine::ActiveKsSetFile, {"03"});
}
std::vector<RecordFileOf> ksFiles(std::initializer_list<int16_t> sets) {
    std::vector<RecordFileOf> out;
    for (int16_t s : sets) out.push_back({engine::ksFactorFilePath(s), blanks(20)});
    return out;
}
// The next open: the active set read, and every set read as the conversion reads it.
void readKsSets() {
    (void)engine::storedActiveKsSet();
    engine::KsFactorValues f;
    for (int16_t s : {3, 7, 12}) (void)engine::ReadKsFactorSet(s, f);
}
void typeKsFactors(dyedata::KS31ZQ* w, double base) {
    for (int i = 0; i <= 30; ++i) {
        w->Text1[i].setText(QString::number(base + 0.02 * i, 'f', 2));
        w->Text1_LostFocus(i);
    }
}

// --- job SAVE: job "R" of May 2024 saved with a round, reloaded, and a second round on screen ---

constexpr const char* JobMonth = "2405";

// The job as the colourist has it on the screen: header, standard, two dye rows with their
// additions, and a dyed sample with addition mode chosen (which arms SAVE).
void putJobOnScreen(mainwindow::MPPPM* w, float shift) {
    auto& s = engine::shared();
    w->Text1[0].setText("R");
    w->Text1[4].setText("T-shirt");
    w->Text1[1].setText("V12");
    w->Text1[3].setText("250");
    for (int p = 1; p <= 31; ++p) {
        s.StandardReflectance[p] = 10.0f + 2.5f * static_cast<float>(p);
        w->Label17[p - 1].setCaption(QString::number(s.StandardReflectance[p], 'f', 2));
        s.BatchReflectance[p] = 12.0f + 2.25f * static_cast<float>(p) + shift;
        w->Label20[p - 1].setCaption(QString::number(s.BatchReflectance[p], 'f', 2));
    }
    w->Text1[7].setText("RED 3");
    w->Text1[16].setText("1.25");
    w->Text1[8].setText("BLUE 2");
    w->Text1[17].setText("0.4");
    s.DyeMaterials[1] = 3;
    s.DyeMaterials[2] = 5;
    w->Label8[0].setCaption("0.05");
    w->Label8[1].setCaption("0.01");
    w->Label1[13].setCaption(QString::number(1.37 + shift, 'f', 2));
    w->Label1_Click(57);  // addition; SAVE armed
}
// The main window on May 2024 with job "R" saved with its first round, reloaded from the list
// and a second dyed sample on screen.
mainwindow::MPPPM* mainWindowWithReloadedJob(KillSweepWindows& f) {
    f.fixClock({2024, 5, 17, 13, 42, 7});
    engine::jobArchive().reset();
    engine::listFiles().reset();
    colour::captions().reset();
    colour::colorimetry().reset();
    testing::writeSyntheticTable(16);
    engine::shared().DataRoot = mainwindow::DefaultDataRoot;
    auto* w = f.open<mainwindow::MPPPM>();
    w->Timer1.setInterval(0);
    w->Timer2.setInterval(0);
    putJobOnScreen(w, 0);
    click(&w->Command1[6]);  // the job and its first round
    click(&w->Label6[0]);    // the job reloaded from the list
    putJobOnScreen(w, 1.5f);
    return w;
}
// The next start: the language choice completed or removed, then both records read.
void readLanguageChoice() {
    ui::recoverLanguageChoice();
    (void)colour::readStoredLanguage();
    int32_t record = 1;
    (void)engine::SettingsFile(engine::ReadRecord, record, 56);
}
void readJobAndRounds() {
    int32_t record = 1;
    if (!engine::JobArchiveFile(1, record, JobMonth)) return;
    const auto links = engine::jobArchive().JobBuffer.RoundRecords;
    for (int k = 1; k <= 10; ++k) {
        int32_t r = links[k];
        if (r > 0) (void)engine::CorrectionRoundFile(1, r, JobMonth);
    }
}

// --- pick sets: 24 dyes of material 3, set 3 stored with 8 of them, then 12 others picked ---

void putPickableDyes() {
    testing::startOnDyeDataRoot();
    for (int32_t r = 1; r <= 24; ++r) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = "Three " + std::to_string(r);
        h.validLevels = 1;
        int32_t record = r;
        int16_t material = 3;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
    }
    engine::shared().CurrentMaterial = 3;
}
void pickRecord(search::TO25B* w, int r) {
    for (int i = 0; i < search::ListRowsPerPage; ++i)
        if (ui::caption(&w->Label3[i]).trimmed().toStdString() == std::to_string(r)) {
            click(&w->Label4[i]);
            return;
        }
    ADD_FAILURE() << "dye " << r << " is not on the page";
}
void readPickSets() {
    for (int set = 1; set <= engine::PickSets; ++set) (void)engine::readPickSet(set);
}

// --- basis curves: sets 1-4 on file, a value typed into each of the four blocks ---

void writeBasisSets() {
    ASSERT_TRUE(platform::makeFolders("D:\\DOZI\\ADMSZQ"));
    auto& b = engine::basisCurveFiles().YrbBasisBuffer;
    for (int32_t r = 1; r <= 4; ++r) {
        b = engine::YrbBasisRecord{};
        for (int i = 1; i <= 31; ++i) {
            b.Yellow[i] = static_cast<float>(r) / 7.0f;
            b.Red[i] = 0.25f;
        }
        int32_t n = r;
        ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, n));
    }
    b = engine::YrbBasisRecord{};
}
void readBasisSets() {
    for (int32_t r = 1; r <= 4; ++r) {
        int32_t n = r;
        (void)engine::YrbTableFile(engine::ReadRecord, n);
    }
}

// --- phrase pages: page 1 of list 12 saved with 70 texts, then 70 others typed over them ---

void typePhrases(mainwindow::GET420* w, const char* word) {
    for (int i = 1; i <= 70; ++i) w->Text1[i].setText(QString::fromLatin1(word) + " " + QString::number(i));
}
void readPhrases() {
    for (int32_t r = 1; r <= 70; ++r) {
        int32_t record = r;
        int16_t list = 12;
        (void)engine::TextListFile(engine::ReadRecord, record, list);
    }
}

// --- dye editor: material 1 with 35 dyes of one level each, in % ---

colour::Curve dipCurve(int dip, float depth) {
    colour::Curve c;
    for (int i = 1; i <= 31; ++i) {
        const double d = i - dip;
        c[i] = static_cast<float>(std::nearbyint((80.0 - depth * std::exp(-d * d / 18.0)) * 100.0) / 100.0);
    }
    return c;
}
// `count` dyes of one level each in the material, each with a curve of its own.
void putDyesOf(int16_t material, int count) {
    testing::startOnDyeDataRoot();
    testing::useEvenKsWeights();
    for (int32_t r = 1; r <= count; ++r) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = "Dye " + std::to_string(material) + "-" + std::to_string(r);
        h.unit = "%";
        h.unitPrice = 10;
        h.validLevels = 1;
        int32_t record = r;
        int16_t m = material;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", m));
        int32_t level = r * 24 + 1;
        colour::Curve c = dipCurve(3 + (r + material) % 25, 50);
        float concentration = 1;
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, level, c, concentration, m));
    }
}
void putListedDyes(int count) { putDyesOf(1, count); }
// The header file and the level file from dye 1's levels on: level records 1-24 are the
// editor's working levels, which a click on a material or a dye loads afresh.
std::vector<RecordFileOf> dyeFiles() {
    return {{engine::dyeHeaderPath(1), blanks(348, 0)}, {engine::dyeLevelPath(1), blanks(66, 0), 25}};
}
void openDyeFiles() {
    int32_t count = 0;
    int16_t material = 1;
    (void)engine::DyeHeaderFile(engine::CountRecords, count, "", material);
    int32_t r = 1;
    (void)engine::DyeHeaderFile(engine::ReadRecord, r, "", material);
}
void typeInEditor(dyedata::zqma1* w, int box, const std::string& text) {
    w->Text1[box].setText(QString::fromStdString(text));
    w->Text1_LostFocus(box);
}
// The dye files of materials `materials`, every record judged: the working copy (level
// records 1-24) too, which the editor's clicks of material, page and dye change with the
// click's other records.
std::vector<RecordFileOf> wholeDyeFiles(std::initializer_list<int16_t> materials) {
    std::vector<RecordFileOf> out;
    for (int16_t m : materials) {
        out.push_back({engine::dyeHeaderPath(m), blanks(348, 0)});
        out.push_back({engine::dyeLevelPath(m), blanks(66, 0)});
    }
    return out;
}
// The next open of the dye folder (which completes or removes a change left), then the working
// copy of each material read as the editor reads it.
void readWorkingCopies() {
    openDyeFiles();
    for (int16_t m = 1; m <= 5; ++m)
        for (int32_t k = 1; k <= 24; ++k) {
            int32_t record = k;
            int16_t material = m;
            colour::Curve c;
            float concentration = 0;
            if (std::filesystem::exists(engine::dyeLevelPath(m)))
                (void)engine::DyeLevelFile(engine::ReadRecord, record, c, concentration, material);
        }
}
// Some levels in the working copy of the material, as a measurement not saved leaves them.
void putWorkingLevels(int16_t material) {
    for (int32_t k = 1; k <= 3; ++k) {
        int32_t record = k;
        int16_t m = material;
        colour::Curve c = dipCurve(10 + k, 20);
        float concentration = static_cast<float>(k);
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, c, concentration, m));
    }
}
// The name of dye `dye` of the material damaged on disk by a control character.
void damageName(int16_t material, int32_t dye) {
    const std::filesystem::path file = engine::dyeHeaderPath(material);
    std::vector<uint8_t> bytes = testing::readBytes(file);
    bytes[static_cast<std::size_t>(dye - 1) * 348 + 98 + 3] = '\r';
    testing::writeBytes(file, bytes);
}
// The dye editor open on material 1 behind its access code, its first dye loaded.
dyedata::zqma1* openDyeEditor(KillSweepWindows& f) {
    f.fixClock({2026, 12, 12, 10, 30, 0});
    auto* w = f.open<dyedata::zqma1>();
    typeInEditor(w, 29, dyedata::AccessCode);
    return w;
}

// The dye editor on dye 3 of 20, with five levels measured into its working copy and typed,
// a new name and price, behind the access code: what its SAVE stores.
dyedata::zqma1* dyeEditorWithTypedDye(KillSweepWindows& f) {
    f.fixClock({2026, 12, 12, 10, 30, 0});
    putListedDyes(20);
    auto* w = f.open<dyedata::zqma1>();
    click(&w->Label8[2]);  // dye 3
    for (int k = 1; k <= 5; ++k) {
        int32_t record = k;
        colour::Curve c = dipCurve(5 + k, 30.0f + 5.0f * static_cast<float>(k));
        float concentration = 0;
        int16_t material = 1;
        EXPECT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, c, concentration, material));
        typeInEditor(w, k - 1, std::to_string(k));
    }
    typeInEditor(w, 24, "Reactive Red 3B");
    typeInEditor(w, 25, "48.6");
    typeInEditor(w, 29, dyedata::AccessCode);
    return w;
}
// The settings file whose record 1 holds the editor's default material (characters 1-2).
constexpr int16_t DefaultMaterialFile = 61;
void storeDefaultMaterial(int16_t material) {
    auto& buffer = engine::shared().SettingsBuffer;
    buffer.clear();
    buffer.setChars(1, 2, material < 10 ? "0" + std::to_string(material) : std::to_string(material));
    int32_t record = 1;
    ASSERT_TRUE(engine::SettingsFile(engine::WriteRecord, record, DefaultMaterialFile));
}
// The next open of the settings folder and of the dye folder, each completing or removing a
// change left.
void readDefaultMaterialAndWorkingCopies() {
    int32_t record = 1;
    (void)engine::SettingsFile(engine::ReadRecord, record, DefaultMaterialFile);
    readWorkingCopies();
}

// --- hue-circle dye data: page 1 of 24 dyes, set 1 of three of them ---

constexpr const char* DchCode = "4172039586*";
std::filesystem::path dchDyes() { return platform::hostPath("D:\\ZQ18VRL\\DCHR.dat"); }
std::filesystem::path dchSets() { return platform::hostPath("D:\\ZQ18VRL\\DCHR2.dat"); }
huecircle::DCHDAT* openDchEditor(KillSweepWindows& f) {
    engine::listFiles().reset();
    platform::makeFolders("D:\\ZQ18VRL");
    std::vector<std::pair<int, testing::DyeImage>> page;
    // The set's three dyes around the hue circle (yellow 90, red 20, blue 250), so that its
    // target (hue 60, chroma 40) lies among them and the calculator calibrates them.
    const char* primaries[3] = {"Y", "R", "B"};
    const float primaryHues[3] = {90, 20, 250};
    for (int r = 1; r <= 24; ++r)
        page.push_back({r, {r <= 3 ? primaries[r - 1] : "D" + std::to_string(r), 40, 100,
                            r <= 3 ? primaryHues[r - 1] : 10.0f * static_cast<float>(r), 1, static_cast<uint8_t>(r)}});
    testing::writeBytes(dchDyes(), testing::dyeFileImage(720, page));
    testing::writeBytes(dchSets(), testing::setFileImage(240, {{1, {{"Y", "R", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}, {0, 0, 0}}}}));
    return f.open<huecircle::DCHDAT>();
}
std::vector<RecordFileOf> dchFiles() {
    std::vector<uint8_t> blankSet(96, 0);
    for (std::size_t i = 0; i < 60; ++i) blankSet[i] = ' ';
    std::vector<uint8_t> blankDye(80, ' ');
    for (std::size_t i = 20; i < 36; ++i) blankDye[i] = 0;
    return {{dchDyes(), blankDye}, {dchSets(), blankSet}};
}
void readDchFiles() {
    for (int32_t r = 1; r <= 24; ++r) {
        int32_t n = r;
        (void)engine::DchDyeFile(engine::ReadRecord, n, "");
    }
    int32_t set = 1;
    (void)engine::DchDyeSetFile(engine::ReadRecord, set);
}

// --- MI list: eight candidates of the recipe engine's fixture material, every line filed ---

void prepareMiList() {
    engine::test::setUpRecipeEngine();
    int32_t record = 1;
    float unused = 0;
    engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
    std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\zqKS"));
    std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\yun"));
    engine::shared().StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}});
    engine::shared().ArchiveBook.setChars(1, 1, "A");
    const std::vector<std::vector<int>> candidates = {{2, 5}, {1, 2, 5}, {3, 2, 5}, {1, 4}, {2, 4}, {1, 3}, {4, 5}, {1, 2, 4}};
    for (int32_t r = 1; r <= 8; ++r) {
        std::string text = platform::formatPattern(1, "00");
        for (int d : candidates[static_cast<std::size_t>(r - 1)]) text += platform::formatPattern(d, "0000");
        engine::shared().TextListBuffer.clear();
        engine::shared().TextListBuffer.setChars(1, 40, text);
        int32_t n = r;
        ASSERT_TRUE(engine::TextListFileBySet(engine::WriteRecord, n, 99));
    }
}
// The list opened with its header typed and its eight candidates recorded, each in its line
// with a colour number of its own.
template <class Fixture>
auto* miListWithEightLines(Fixture& f) {
    auto* w = f.template open<search::test::ListWindow>();
    w->Form_Activate();
    w->Text1[0].setText("K-100");
    w->Text1[1].setText("Cotton knit");
    for (int r = 0; r < 8; ++r) {
        click(&w->Label3[r]);   // row r + 1
        click(&w->Label10[r]);  // recorded in line r + 1
        w->Text1[4 + r].setText(QString("K-%1").arg(101 + r));
    }
    return w;
}
std::filesystem::path miMonthFile() { return platform::hostPath("D:\\ZQ18VRL\\yun\\A_yun2603.dat"); }
void readMiJobs() {
    for (int32_t r = 1; r <= 8; ++r) {
        int32_t n = r;
        (void)engine::JobArchiveFile(1, n, "2603");
    }
}

// --- colour library: library 2 built over jobs of this March, searched with a standard ---

class LibraryJobs : public testing::LibraryFixture {
public:
    void TestBody() override {}
    using LibraryFixture::addJob;
    using LibraryFixture::job;
};
library::CCSAAA* openLibraryOverJobs(KillSweepWindows& f) {
    engine::jobArchive().reset();
    engine::listFiles().reset();
    colour::colorimetry().reset();
    testing::writeSyntheticTable();
    platform::makeFolders("D:\\ZQ18VRL\\yun");
    platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
    colour::colorimetry().CurrentObserver = colour::Observer10;
    EXPECT_TRUE(colour::loadWeightingTables());
    const std::string y = std::to_string(platform::clock().now().year);
    const std::string month = y.substr(2) + "03";
    for (int k = 0; k < 6; ++k)
        LibraryJobs::addJob("A", month, LibraryJobs::job("K-" + std::to_string(k), "Cotton Red", "Wool", "x",
                                                         30, 30.5f + static_cast<float>(k)));
    int16_t stop = 0;
    EXPECT_EQ(engine::buildColourLibrary(2, 100, platform::clock().now().year, {}, stop).entries, 6);
    engine::shared().ArchiveBook.setText("C");
    library::registerLibraryWindow();
    f.releases.push_back([] { library::releaseLibraryWindow(); });
    engine::shared().StandardReflectance = testing::flatCurve(31.24f);
    EXPECT_TRUE(ui::showForm("CCSAAA"));  // searched at once: the target kept in file 10
    return library::libraryWindow();
}
void readLibraryFiles() {
    for (int32_t r : {1, 2, 3, engine::LibraryCountRecord}) {
        int32_t n = r, unused = 0;
        (void)engine::ResultListFile(engine::ReadRecord, n, 2, unused);
    }
    for (int32_t r = 1; r <= 31; ++r) {
        int32_t n = r;
        (void)engine::SettingsFile(engine::ReadRecord, n, 10);
    }
    for (int32_t r = 1; r <= 8; ++r) {
        int32_t n = r;
        (void)engine::ColourLibraryFile(engine::ReadRecord, n, 2);
    }
}

// --- quality control: standard 1 of 2026 filed with three batches, opened and renamed ---

void fileQcStandardWithBatches() {
    std::vector<engine::QcBatchRecord> list;
    for (int k = 0; k < 3; ++k) {
        engine::QcBatchRecord b;
        engine::storeReflectance(b.Curve, qc::test::redCurve(64 + k, 2));
        b.Name.setText("Red 26 lot " + std::to_string(k + 1));
        list.push_back(b);
    }
    int32_t none = 0;
    ASSERT_TRUE(engine::AccessQcBatchCurve(4, none, 0));
    ASSERT_TRUE(engine::writeScratchSlots(1, list));
    engine::ScratchLinkTable links;
    for (long k = 1; k <= 1000; ++k) links[k] = 0;
    int32_t count = 0;
    ASSERT_EQ(engine::fileQcStandard(2026, 1, {"Red 26", "Cotton", {}}, qc::test::redCurve(74), false, links, count),
              engine::QcFileOutcome::Filed);
}
void readQcFiles() {
    for (int32_t r = 1; r <= 2; ++r) {
        int32_t n = r;
        (void)engine::AccessQcStandard(1, n, 2026);
    }
    for (int32_t r = 1; r <= 4; ++r) {
        int32_t n = r;
        (void)engine::AccessQcBatchCurve(1, n, 2026);
    }
    auto list = std::make_unique<engine::ScratchList>();
    (void)engine::readScratchList(*list);
}

// --- recipe sheet: layout profile 1 (settings file 71) of 100 records, every box typed over ---

std::filesystem::path layoutProfilePath() { return engine::settingsFilePath(engine::layoutProfileFile(0)); }
library::LIST9* openLayoutProfile(KillSweepWindows& f) {
    platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    tools::installCaptions(testing::sourceDataDir());
    // Every record of the old profile its own text, records 85-97 (never written) too.
    std::string image;
    for (int r = 1; r <= 100; ++r) {
        std::string t = "old " + std::to_string(r);
        t.resize(20, ' ');
        image += t;
    }
    testing::writeBytes(layoutProfilePath(), std::vector<uint8_t>(image.begin(), image.end()));
    library::registerLibraryWindow();
    f.releases.push_back([] { library::releaseRecipeSheetWindow(); });
    engine::shared().ListRequest.clear();
    engine::shared().ListRequest.setChars(99, 2, "XX");  // no sheet asked for: the profile in use shown
    EXPECT_TRUE(ui::showForm("LIST9"));
    library::LIST9* w = library::recipeSheetWindow();
    if (w->ListActivated == 0) w->noteActivated();
    QApplication::processEvents();
    return w;
}
void readLayoutProfileBack() { (void)engine::readLayoutProfile(engine::layoutProfileFile(0)); }

// --- matching run: the recipe engine's fixture dyes, a result list and a log of an earlier run ---

// The standard of the earlier run, logged, with ten results of it on file; the standard on
// screen is another one, so that VRL and END write lists and logs of their own.
void prepareMatchingRun() {
    engine::test::setUpRecipeEngine();
    int32_t record = 1;
    float unused = 0;
    engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
    std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\zqKS"));
    engine::matchRunWindow().reset();
    engine::shared().StandardReflectance = engine::test::mixedReflectance({{3, 0.5}, {6, 0.3}});
    float result = 0;
    EXPECT_TRUE(engine::SameTargetLog(engine::WriteRecord, engine::shared().StandardReflectance, result));
    testing::writeMatchResults(testing::cyclingResults(10), 1);
    engine::shared().StandardReflectance = engine::test::mixedReflectance({{0, 0.4}, {1, 0.3}, {2, 0.2}});
    engine::shared().CurrentMaterial = 1;
}
void readMatchRunFiles() {
    (void)engine::readMatchRunResults();
    float same = 0;
    (void)engine::SameTargetLog(engine::CountRecords, engine::shared().StandardReflectance, same);
    int32_t position = 5;  // the matching run's stored window position
    (void)engine::SettingsFile(engine::ReadRecord, position, 60);
}

// --- automatic search: 30 code sets ranked for one standard, the standard then changed ---

void writeThirtyCodeSets() { ASSERT_TRUE(engine::test::writeThirtyFixtureCodeSets()); }
void readScratchTable() {
    for (int16_t r = 1; r <= 40; ++r) (void)engine::AccessSearchScratchRecord(engine::ScratchRead, r);
}

// --- the table ----------------------------------------------------------------------------

struct WriterCase {
    const char* writer;
    // Prepares the files and the window with its work on screen; returns the row.
    KillSweepRow (*prepare)(KillSweepWindows& fixture);
    bool failures;  // also run into a full disk and each step failing
};

class KillSweepRows : public KillSweepWindows, public ::testing::WithParamInterface<WriterCase> {};

const WriterCase Writers[] = {
    {"K/S factor set SAVE (KS31ZQ)",
     [](KillSweepWindows& f) {
         installKsSets();
         auto* w = f.open<dyedata::KS31ZQ>();
         click(&w->Label1[31]);  // the access code
         click(&w->Label2[6]);   // set 7 loaded
         typeKsFactors(w, 1.10);
         return KillSweepRow{"K/S factor set SAVE (KS31ZQ)", ksFiles({7, engine::ActiveKsSetFile}),
                             [w] { click(&w->Command1[1]); }, readKsSets};
     },
     true},
    {"K/S factors copied into a set (KS31ZQ)",
     [](KillSweepWindows& f) {
         installKsSets();
         auto* w = f.open<dyedata::KS31ZQ>();
         typeKsFactors(w, 1.30);
         click(&w->Label1[31]);  // the access code
         click(&w->Label3[1]);   // COPY
         return KillSweepRow{"K/S factors copied into a set (KS31ZQ)", ksFiles({12}),
                             [w] { click(&w->Label2[11]); }, readKsSets};
     },
     false},
    {"job SAVE of a reloaded job with a new round (MPPPM)",
     [](KillSweepWindows& f) {
         mainwindow::MPPPM* w = mainWindowWithReloadedJob(f);
         return KillSweepRow{"job SAVE of a reloaded job with a new round (MPPPM)",
                             {{engine::jobFilePath("A", JobMonth), blanks(650, 0)},
                              {engine::roundFilePath("A", JobMonth), blanks(433, 0)}},
                             [w] { click(&w->Command1[6]); }, readJobAndRounds};
     },
     true},
    {"language chosen: the caption table's language record and settings record 56 (MPPPM)",
     [](KillSweepWindows& f) {
         colour::captions().reset();
         tools::installCaptions(testing::sourceDataDir());
         engine::shared().DataRoot = mainwindow::DefaultDataRoot;
         platform::makeFolders("D:\\ZQ18VRL\\zqKS");
         // Language 2 stored in both: the first click of the language label chooses 1.
         EXPECT_TRUE(colour::storeLanguageChoice(2));
         platform::FixedText<20> two;
         two.setChars(1, 1, "2");
         EXPECT_TRUE(engine::writeSettingsRecords(56, 1, {two}));
         auto* w = f.open<mainwindow::MPPPM>();
         w->Timer1.setInterval(0);
         w->Timer2.setInterval(0);
         return KillSweepRow{"language chosen: the caption table's language record and settings record 56 (MPPPM)",
                             {{colour::captionFilePath(1), colour::blankCaptionRecord()},
                              {engine::settingsFilePath(56), blanks(20)}},
                             [w] { click(&w->Label1[36]); }, readLanguageChoice};
     },
     true},
    {"pick set stored, 24 slots (TO25B)",
     [](KillSweepWindows& f) {
         putPickableDyes();
         auto* w = f.open<search::TO25B>();
         for (int r = 1; r <= 8; ++r) pickRecord(w, r);
         click(&w->Label6[6]);   // save armed
         click(&w->Label10[2]);  // stored as set 3
         click(&w->Command1[2]);  // the picks cleared
         for (int r = 24; r >= 13; --r) pickRecord(w, r);
         click(&w->Label6[6]);  // save armed
         KillSweepRow row{"pick set stored, 24 slots (TO25B)", {{engine::settingsFilePath(25), blanks(20)}},
                          [w] { click(&w->Label10[2]); }, readPickSets};
         // Set 3's 24 records (49-72): slot k names the dye picked k-th (records 24 down to
         // 13, characters 1-4), the slots after the twelfth empty.
         row.madeItsWrite = [](const testing::KillSweepFiles&, const testing::KillSweepFiles& after) {
             std::string missing;
             for (int k = 1; k <= 24; ++k) {
                 const std::vector<uint8_t> r = testing::recordIn(after, engine::settingsFilePath(25), 48 + k, 20);
                 const std::string want = k <= 12 ? "00" + std::to_string(25 - k) : "0000";
                 if (r.size() != 20 || std::string(r.begin(), r.begin() + 4) != want)
                     missing += (missing.empty() ? "set 3 slot " : ", ") + std::to_string(k);
             }
             return missing.empty() ? missing : missing + " not as picked";
         };
         return row;
     },
     false},
    {"basis-curve SAVE, 4 blocks (YRB31)",
     [](KillSweepWindows& f) {
         engine::basisCurveFiles().reset();
         writeBasisSets();
         auto* w = f.open<dyedata::YRB31>();
         click(&w->Label11[2]);  // the access code
         w->Text1_LostFocus(0);
         for (int b = 1; b <= 4; ++b) {
             click(&w->Label2[26 + b]);  // block b flagged for the SAVE
             const int box = dyedata::blockBox(b, 0, 3);
             w->Text1[box].setText(QString::number(0.5 + 0.1 * b, 'f', 2));
             w->Text1_LostFocus(box);
         }
         return KillSweepRow{"basis-curve SAVE, 4 blocks (YRB31)",
                             {{engine::basisCurvePath(), blanks(engine::YrbBasisRecord::Size, 0)}},
                             [w] { click(&w->Command1[1]); }, readBasisSets};
     },
     false},
    {"phrase page SAVE, 70 texts (GET420)",
     [](KillSweepWindows& f) {
         std::filesystem::create_directories(engine::textListPath(12).parent_path());
         engine::shared().PhraseListNumber = 12;
         engine::shared().PhrasePickerText = "Material";
         auto* w = f.open<mainwindow::GET420>();
         w->Text1[0].setText("4172039586*");  // the access code
         w->Text1_LostFocus(0);
         typePhrases(w, "old");
         click(&w->Command1[2]);
         typePhrases(w, "new");
         return KillSweepRow{"phrase page SAVE, 70 texts (GET420)", {{engine::textListPath(12), blanks(40)}},
                             [w] { click(&w->Command1[2]); }, readPhrases};
     },
     false},
    {"dye editor SAVE of a dye and its levels (zqma1)",
     [](KillSweepWindows& f) {
         auto* w = dyeEditorWithTypedDye(f);
         return KillSweepRow{"dye editor SAVE of a dye and its levels (zqma1)", dyeFiles(),
                             [w] { click(&w->Command1[1]); }, openDyeFiles};
     },
     false},
    {"dye editor SAVE with the working copy filled again (zqma1)",
     [](KillSweepWindows& f) {
         auto* w = dyeEditorWithTypedDye(f);
         return KillSweepRow{"dye editor SAVE with the working copy filled again (zqma1)", wholeDyeFiles({1}),
                             [w] { click(&w->Command1[1]); }, readWorkingCopies};
     },
     true},
    {"dye editor 8 ~ 1, the levels reversed with the working copy (zqma1)",
     [](KillSweepWindows& f) {
         auto* w = dyeEditorWithTypedDye(f);
         click(&w->Label4[6]);  // "8 ~ 1" enabled behind the code
         EXPECT_TRUE(w->Command1[3].isEnabled());
         return KillSweepRow{"dye editor 8 ~ 1, the levels reversed with the working copy (zqma1)", wholeDyeFiles({1}),
                             [w] { click(&w->Command1[3]); }, readWorkingCopies};
     },
     false},
    {"dye editor default material stored with the material chosen (zqma1)",
     [](KillSweepWindows& f) {
         putDyesOf(2, 6);
         putWorkingLevels(2);
         putDyesOf(1, 10);  // material 1 current
         storeDefaultMaterial(1);
         auto* w = openDyeEditor(f);
         click(&w->Label8[2]);   // dye 3 of material 1 in its working copy
         click(&w->Label4[22]);  // the next material chosen is stored as the default
         std::vector<RecordFileOf> files = wholeDyeFiles({1, 2});
         files.push_back({engine::settingsFilePath(DefaultMaterialFile), blanks(20)});
         // The default stored, and material 2's working copy filled.
         return withWrite({"dye editor default material stored with the material chosen (zqma1)", files,
                           [w] { click(&w->Label17[1]); }, readDefaultMaterialAndWorkingCopies},
                          {engine::settingsFilePath(DefaultMaterialFile), engine::dyeLevelPath(2)});
     },
     true},
    {"dye editor % / g of 35 listed dyes (zqma1)",
     [](KillSweepWindows& f) {
         f.fixClock({2026, 12, 12, 10, 30, 0});
         putListedDyes(35);
         auto* w = f.open<dyedata::zqma1>();
         typeInEditor(w, 29, dyedata::AccessCode);
         return withWrite({"dye editor % / g of 35 listed dyes (zqma1)", wholeDyeFiles({1}),
                           [w] { click(&w->Label4[19]); }, readWorkingCopies},  // g/l for the page
                          {engine::dyeHeaderPath(1)});
     },
     false},
    {"dye editor material chosen, two working copies (zqma1)",
     [](KillSweepWindows& f) {
         putDyesOf(2, 6);
         putWorkingLevels(2);
         putDyesOf(1, 10);  // material 1 current
         damageName(2, 4);  // repaired when material 2 is listed
         auto* w = openDyeEditor(f);
         click(&w->Label8[2]);  // dye 3 of material 1 in its working copy
         return withWrite({"dye editor material chosen, two working copies (zqma1)", wholeDyeFiles({1, 2}),
                           [w] { click(&w->Label17[1]); }, readWorkingCopies},
                          {engine::dyeLevelPath(1), engine::dyeLevelPath(2), engine::dyeHeaderPath(2)});
     },
     false},
    {"dye editor page chosen (zqma1)",
     [](KillSweepWindows& f) {
         putListedDyes(40);
         damageName(1, 37);  // repaired when page 2 is listed
         auto* w = openDyeEditor(f);
         click(&w->Label8[4]);  // dye 5
         return KillSweepRow{"dye editor page chosen (zqma1)", wholeDyeFiles({1}), [w] { click(&w->Label7[1]); },
                             readWorkingCopies};
     },
     false},
    {"dye editor dye chosen (zqma1)",
     [](KillSweepWindows& f) {
         putListedDyes(12);
         auto* w = openDyeEditor(f);
         return withWrite({"dye editor dye chosen (zqma1)", wholeDyeFiles({1}), [w] { click(&w->Label8[7]); },
                           readWorkingCopies},
                          {engine::dyeLevelPath(1)});
     },
     false},
    {"dye editor del, the header file with the working copy (zqma1)",
     [](KillSweepWindows& f) {
         putListedDyes(6);
         auto* w = openDyeEditor(f);
         click(&w->Label4[4]);  // del armed for material 1, behind the code
         EXPECT_TRUE(w->Command1[7].isEnabled());
         return KillSweepRow{"dye editor del, the header file with the working copy (zqma1)", wholeDyeFiles({1}),
                             [w] { click(&w->Command1[7]); }, readWorkingCopies};
     },
     false},
    {"dye editor name repair through five materials (zqma1)",
     [](KillSweepWindows& f) {
         // Materials 2 and 3 with dyes and levels in their working copies, 4 and 5 without
         // files (the repair lists them and makes none).
         for (int16_t m = 3; m >= 2; --m) {
             putDyesOf(m, 4);
             putWorkingLevels(m);
         }
         damageName(2, 2);
         putDyesOf(1, 8);  // material 1 current
         auto* w = openDyeEditor(f);
         click(&w->Label17[2]);  // material 3 shown, its dye 1 in its working copy
         return withWrite({"dye editor name repair through five materials (zqma1)", wholeDyeFiles({1, 2, 3}),
                           [w] { click(&w->Command1[11]); }, readWorkingCopies},
                          {engine::dyeHeaderPath(2), engine::dyeLevelPath(1), engine::dyeLevelPath(2), engine::dyeLevelPath(3)});
     },
     false},
    {"hue-circle dye data page SAVE, 24 rows (DCHDAT)",
     [](KillSweepWindows& f) {
         auto* w = openDchEditor(f);
         // A depth each row takes (26 to 52) and none holds (40): 27.5 to 50.5.
         for (int r = 1; r <= 24; ++r) testing::typeInto(w->Text1[engine::rowBox(r, 1)], QString::number(26.5 + r, 'f', 1).toStdString());
         testing::typeInto(w->Text1[0], DchCode);
         KillSweepRow row{"hue-circle dye data page SAVE, 24 rows (DCHDAT)", dchFiles(), [w] { click(&w->Command1[1]); },
                          readDchFiles};
         // The page's 24 rows, each with the depth typed (a single at byte 20 of its record).
         row.madeItsWrite = [](const testing::KillSweepFiles&, const testing::KillSweepFiles& after) {
             std::string missing;
             for (int32_t r = 1; r <= 24; ++r) {
                 const std::vector<uint8_t> a = testing::recordIn(after, dchDyes(), r, 80);
                 float depth = 0;
                 if (a.size() == 80) std::memcpy(&depth, a.data() + 20, 4);
                 if (depth != static_cast<float>(26.5 + r)) missing += (missing.empty() ? "row " : ", ") + std::to_string(r);
             }
             return missing.empty() ? missing : missing + " without the depth typed";
         };
         return row;
     },
     false},
    {"hue-circle set SAVE with its calibration (DCHDAT)",
     [](KillSweepWindows& f) {
         auto* w = openDchEditor(f);
         testing::typeInto(w->Text1[0], DchCode);
         click(&w->Label1[19]);  // calibration on
         KillSweepRow row{"hue-circle set SAVE with its calibration (DCHDAT)", dchFiles(),
                          [w] { click(&w->Command1[2]); }, readDchFiles};
         // The set's record and the calibration: the reference amount (a single at byte 32) of
         // each of its three dyes, records 1-3 of DCHR.dat.
         row.madeItsWrite = [](const testing::KillSweepFiles& before, const testing::KillSweepFiles& after) {
             std::string missing;
             if (testing::recordIn(before, dchSets(), 1, 96) == testing::recordIn(after, dchSets(), 1, 96)) missing += "the set's record unchanged";
             for (int32_t r = 1; r <= 3; ++r) {
                 const std::vector<uint8_t> b = testing::recordIn(before, dchDyes(), r, 80), a = testing::recordIn(after, dchDyes(), r, 80);
                 if (b.size() < 36 || a.size() < 36 || std::equal(b.begin() + 32, b.begin() + 36, a.begin() + 32))
                     missing += (missing.empty() ? "" : ", ") + std::string("dye ") + std::to_string(r) + "'s reference amount not calibrated";
             }
             return missing;
         };
         return row;
     },
     false},
    {"MI list OK, 8 lines (MIVRL)",
     [](KillSweepWindows& f) {
         f.fixClock({2026, 3, 15, 10, 20, 0});
         prepareMiList();
         auto* w = miListWithEightLines(f);
         return KillSweepRow{"MI list OK, 8 lines (MIVRL)", {{miMonthFile(), blanks(650, 0)}},
                             [w] { click(&w->Command1[2]); }, readMiJobs};
     },
     false},
    {"layout profile SAVE, 100 records in one write (LIST9)",
     [](KillSweepWindows& f) {
         library::LIST9* w = openLayoutProfile(f);
         EXPECT_EQ(w->CurrentProfileFile, engine::layoutProfileFile(0));
         for (int r = 1; r <= engine::LayoutBoxCount; ++r) w->Text1[r].setText(QString("new %1").arg(r));
         w->Text1[0].setText(QString::fromLatin1(library::SheetAccessCode));
         w->Text1_LostFocus(0);
         EXPECT_TRUE(w->Command1[1].isEnabled());
         return KillSweepRow{"layout profile SAVE, 100 records in one write (LIST9)", {{layoutProfilePath(), blanks(20)}},
                             [w] { click(&w->Command1[1]); }, readLayoutProfileBack};
     },
     false},
    {"MI list Print, 8 lines filed before the sheet (MIVRL)",
     [](KillSweepWindows& f) {
         f.fixClock({2026, 3, 15, 10, 20, 0});
         prepareMiList();
         // The recipe sheet is there to print on: without it nothing is filed.
         library::registerLibraryWindow();
         f.releases.push_back([] { library::releaseRecipeSheetWindow(); });
         auto* w = miListWithEightLines(f);
         return KillSweepRow{"MI list Print, 8 lines filed before the sheet (MIVRL)", {{miMonthFile(), blanks(650, 0)}},
                             [w] { click(&w->Command1[3]); }, readMiJobs};
     },
     false},
    {"colour-library search: its result list and its target, two folders (CCSAAA)",
     [](KillSweepWindows& f) {
         library::CCSAAA* w = openLibraryOverJobs(f);
         // File 10 holds the target of an earlier search and the result list that search's
         // hits; the window searches for its own.
         for (int32_t i = 1; i <= 31; ++i) {
             engine::shared().SettingsBuffer.clear();
             engine::shared().SettingsBuffer.setChars(1, 6, "0" + std::to_string(20 + i) + ".50");
             int32_t record = i;
             EXPECT_TRUE(engine::SettingsFile(engine::WriteRecord, record, 10));
         }
         for (int32_t r : {1, 2, engine::LibraryCountRecord}) {
             engine::listFiles().ResultPair = {static_cast<int16_t>(r == 1 ? 4 : r == 2 ? 6 : 2), 1.5f};
             int32_t at = r, unused = 0;
             EXPECT_TRUE(engine::ResultListFile(engine::WriteRecord, at, 2, unused));
         }
         EXPECT_NE(engine::resultListPath(2).parent_path(), engine::settingsFilePath(10).parent_path());
         return KillSweepRow{"colour-library search: its result list and its target, two folders (CCSAAA)",
                             {{engine::settingsFilePath(10), blanks(20)},
                              {engine::resultListPath(2), blanks(engine::ResultPairRecord::Size, 0)}},
                             [w] { click(&w->Command1[3]); }, readLibraryFiles};
     },
     true},
    {"colour library build (CCSAAA)",
     [](KillSweepWindows& f) {
         library::CCSAAA* w = openLibraryOverJobs(f);
         const std::string month = std::to_string(platform::clock().now().year).substr(2) + "03";
         for (int k = 6; k < 9; ++k)
             LibraryJobs::addJob("A", month, LibraryJobs::job("K-" + std::to_string(k), "Cotton Red", "Wool", "x", 30,
                                                              40.0f + static_cast<float>(k)));
         engine::shared().ArchiveBook.setText("C");
         return KillSweepRow{"colour library build (CCSAAA)",
                             {{engine::colourLibraryPath(2), blanks(engine::ColourLibraryRecord::Size, 0)}},
                             [w] { click(&w->Command1[1]); }, readLibraryFiles};
     },
     false},
    {"dye table reorder by insertion (TO25B)",
     [](KillSweepWindows& f) {
         putListedDyes(12);
         auto* w = f.open<search::TO25B>();
         pickRecord(w, 7);
         pickRecord(w, 3);
         click(&w->Label6[6]);  // save armed
         click(&w->Label6[9]);  // insert armed
         pickRecord(w, 2);      // the position
         return KillSweepRow{"dye table reorder by insertion (TO25B)", dyeFiles(), [w] { click(&w->Command1[3]); },
                             openDyeFiles};
     },
     false},
    {"dye table range delete and compaction (TO25B)",
     [](KillSweepWindows& f) {
         putListedDyes(8);
         auto* w = f.open<search::TO25B>();
         click(&w->Label6[18]);  // range
         click(&w->Label4[3]);   // row 4
         click(&w->Label4[1]);   // row 2
         click(&w->Label6[0]);
         click(&w->Label6[17]);  // remove armed
         return KillSweepRow{"dye table range delete and compaction (TO25B)", dyeFiles(),
                             [w] { click(&w->Command1[5]); }, openDyeFiles};
     },
     false},
    {"month delete, a month's job and round files (MPPPM)",
     [](KillSweepWindows& f) {
         mainwindow::MPPPM* w = mainWindowWithReloadedJob(f);
         click(&w->Command1[6]);  // two rounds on file
         w->Label1_Click(39);     // delete armed
         return KillSweepRow{"month delete, a month's job and round files (MPPPM)",
                             {{engine::jobFilePath("A", JobMonth), blanks(650, 0)},
                              {engine::roundFilePath("A", JobMonth), blanks(433, 0)}},
                             [w] { click(&w->Label3[4]); }, readJobAndRounds};  // May
     },
     false},
    {"matching run VRL, its result list (VRL333)",
     [](KillSweepWindows& f) {
         prepareMatchingRun();
         auto* w = f.open<search::VRL333>();
         return KillSweepRow{"matching run VRL, its result list (VRL333)",
                             {{engine::matchRunResultPath(), blanks(engine::MatchRunResultRecord::Size, 0)}},
                             [w] { click(&w->Command1[1]); }, readMatchRunFiles};
     },
     false},
    {"matching run END, the standard logged (VRL333)",
     [](KillSweepWindows& f) {
         prepareMatchingRun();
         auto* w = f.open<search::VRL333>();
         click(&w->Command1[1]);  // the run over the standard on screen: END logs it
         w->move(w->x() + 40, w->y() + 30);  // a position the close stores anew, beside the standard's note
         return KillSweepRow{"matching run END, the standard logged (VRL333)",
                             {{engine::targetLogPath(), blanks(66, 0)}, {engine::settingsFilePath(60), blanks(20)}},
                             [w] { click(&w->Command1[0]); }, readMatchRunFiles};
     },
     false},
    {"automatic search ranking of the code sets (TO25)",
     [](KillSweepWindows& f) {
         prepareMatchingRun();
         engine::shared().StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}});
         writeThirtyCodeSets();
         auto* w = f.open<search::TO25>();  // its first activation ranks the sets for this standard
         engine::shared().StandardReflectance = engine::test::mixedReflectance({{4, 0.2}, {7, 0.6}});
         return KillSweepRow{"automatic search ranking of the code sets (TO25)",
                             {{engine::searchScratchPath(), blanks(engine::ResultPairRecord::Size, 0)}},
                             [w] { click(&w->Command1[6]); }, readScratchTable};
     },
     false},
    {"QC Save of a standard with its batches (qc)",
     [](KillSweepWindows& f) {
         f.fixClock({2026, 12, 10, 14, 35, 20});
         engine::qcFiles().reset();
         if (!testing::installWeightingTable()) {
             ADD_FAILURE() << "no CIE tables to build the weighting table from";
             return KillSweepRow{};
         }
         tools::installCaptions(testing::sourceDataDir());
         engine::shared().DataRoot = "D:\\ZQ18VRL";
         platform::makeFolders("D:\\ZQ18VRL\\QC");
         colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
         colour::colorimetry().CurrentObserver = colour::Observer10;
         qc::registerQcWindows();
         f.releases.push_back([] {
             qc::releaseQcWindows();
             engine::qcFiles().reset();
         });
         fileQcStandardWithBatches();
         EXPECT_TRUE(ui::showForm("qc"));
         qc::qc* w = qc::qcWindow();
         click(&w->Label15[5]);  // 2026
         click(&w->Label12[0]);  // its standard 1, with its batches
         testing::typeInto(w->Text1[0], "Red 26 B");
         // A fourth batch in the list, not filed yet: Save appends it to the year's batches.
         engine::QcBatchRecord fourth;
         engine::storeReflectance(fourth.Curve, qc::test::redCurve(67, 2));
         fourth.Name.setText("Red 26 lot 4");
         EXPECT_TRUE(engine::writeScratchSlots(4, std::vector<engine::QcBatchRecord>{fourth}));
         click(&w->Label11[0]);  // the list as it now stands
         KillSweepRow row{"QC Save of a standard with its batches (qc)",
                          {{engine::qcStandardPath(2026), blanks(engine::QcStandardRecord::Size, 0)},
                           {engine::qcBatchPath(2026), blanks(engine::QcBatchRecord::Size, 0)},
                           // The window's list, emptied with the filing: listed after a kill,
                           // filed batches would be filed again.
                           {engine::qcBatchPath(0), blanks(engine::QcBatchRecord::Size, 0)}},
                          [w] { click(&w->Command1[1]); }, readQcFiles};
         // The write it is named for, read at the records' offsets: the standard renamed (name at
         // byte 0) with four batches (a 16-bit count at byte 230); the new batch appended as
         // record 4 of the year's batches (its name at byte 88, its slot at 86), chained behind
         // record 3 (the next link at byte 82); the list emptied.
         row.madeItsWrite = [](const testing::KillSweepFiles& before, const testing::KillSweepFiles& after) {
             std::string missing;
             const auto note = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
             const auto text = [](const std::vector<uint8_t>& r, std::size_t at, std::size_t n) {
                 std::string t = r.size() >= at + n ? std::string(r.begin() + static_cast<long>(at), r.begin() + static_cast<long>(at + n)) : std::string();
                 while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
                 return t;
             };
             const auto le = [](const std::vector<uint8_t>& r, std::size_t at, int bytes) {
                 int64_t v = 0;
                 for (int k = bytes - 1; k >= 0 && r.size() >= at + static_cast<std::size_t>(bytes); --k) v = (v << 8) | r[at + static_cast<std::size_t>(k)];
                 return v;
             };
             const std::vector<uint8_t> standard = testing::recordIn(after, engine::qcStandardPath(2026), 1, engine::QcStandardRecord::Size);
             if (text(standard, 0, 30) != "Red 26 B") note("the standard not renamed");
             if (le(standard, 230, 2) != 4) note("the standard's batch count not 4");
             const std::vector<uint8_t> third = testing::recordIn(after, engine::qcBatchPath(2026), 3, engine::QcBatchRecord::Size),
                                        fourth = testing::recordIn(after, engine::qcBatchPath(2026), 4, engine::QcBatchRecord::Size);
             if (text(fourth, 88, 30) != "Red 26 lot 4" || le(fourth, 86, 2) != 4) note("the new batch not appended as record 4");
             if (le(third, 82, 4) != 4) note("record 3 not chained to the new batch");
             if (testing::recordIn(before, engine::qcBatchPath(0), 4, engine::QcBatchRecord::Size) ==
                 testing::recordIn(after, engine::qcBatchPath(0), 4, engine::QcBatchRecord::Size))
                 note("the list not emptied");
             return missing;
         };
         return row;
     },
     false},
};

TEST_P(KillSweepRows, KilledAnywhereTheFilesReadBackAllOldOrAllNew) {
    const WriterCase& c = GetParam();
    KillSweepRow row = c.prepare(*this);
    ASSERT_FALSE(HasFailure()) << "the window could not be prepared";
    testing::WriterKillSweep sweep(std::move(row), 90001u + static_cast<uint32_t>(std::string(c.writer).size()));
    ASSERT_TRUE(sweep.killEverywhere(RandomKills));
    if (c.failures) {
        ASSERT_TRUE(sweep.failEverywhere());
    }
    testing::printSweepLine(sweep);
    const testing::SweepCounts& n = sweep.counts();
    EXPECT_GE(n.randomKills, 100);
    EXPECT_GE(n.heldKills, 1);
    // The verdict is the files read back; the click's writes a kill can part (records outside
    // a change, and changes) are printed and judged as the program-wide sweep judges them
    // (tests/support/several_record_actions.h).
    const bool open = notYetAtomic().count(c.writer) > 0;
    if (open && n.bad() > 0) GTEST_SKIP() << "OPEN (not yet atomic): " << c.writer << ": " << n.firstBad;
    EXPECT_FALSE(open) << c.writer << " is all or nothing now: take it off notYetAtomic";
    EXPECT_EQ(n.bad(), 0) << n.firstBad;
    // The click makes one change and nothing beside it, unless the write check lists it open.
    EXPECT_EQ(n.partableNotOpen, 0) << c.writer << ": writes a kill can part (records beside a change, or two changes)";
}

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.writer; }

std::string rowName(const ::testing::TestParamInfo<WriterCase>& info) {
    std::string out;
    for (const char* p = info.param.writer; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) out += *p;
    return out;
}

INSTANTIATE_TEST_SUITE_P(Writers, KillSweepRows, ::testing::ValuesIn(Writers), rowName);

}  // namespace
}  // namespace tinctor::app
