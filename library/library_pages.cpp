// The search of the colour library window and its pages: the search button and its stop, the
// result page (hits in order of difference) with its paging, the library page (entries in
// stored order) with its pickers, and the saved target of the last search.
#include <QColor>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "colour/colorimetry.h"
#include "engine/library/colour_library.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "library/colour_library_layout.h"
#include "library/library_reasons.h"
#include "library/colour_library_window.h"
#include "library/library_text.h"
#include "platform/fixed_text.h"
#include "platform/record_file.h"

namespace tinctor::library {

using engine::shared;

namespace {

constexpr int16_t TargetSettingsFile = 10;

// The target's CIELAB when the target is present and has coordinates.
bool targetLab(colour::ColourCoordinates& lab) {
    const auto& target = shared().StandardReflectance;
    return colour::isPresent(target) && colour::ReflectanceToLab(target, lab);
}

// The hit count of a library's last search (record 10000 of its result list); a list that
// does not exist counts 0 and is not created by looking.
int32_t hitCountOf(int16_t library) {
    if (!platform::RecordFile::exists(engine::resultListPath(library))) return 0;
    int32_t at = engine::LibraryCountRecord, unused = 0;
    engine::ResultListFile(engine::ReadRecord, at, library, unused);
    return std::max<int32_t>(0, engine::listFiles().ResultPair.Index);
}

}  // namespace

void CCSAAA::clscls() {
    PageLibrary = 0;
    for (int r = 0; r < PageRows; ++r)
        for (ui::LabelArray* column : {&Label6, &Label7, &Label8, &Label12, &Label13, &Label14}) display((*column)[r], "");
}

void CCSAAA::runSearch() {
    // Only the stop button passes while the search runs; END and confirm wait for its end.
    ui::BusyScope busy(busyState());
    busyState().setStopControl("Command1", 4);
    busyState().requestStop = [this] { Command1_Click(4); };
    Command1[3].setEnabled(false);
    setBackColour(QColor(255, 0, 0));
    pumpEvents();
    PRINT2();
    setBackColour(QColor(60, 60, 60));
    Command1[3].setEnabled(true);
    paint(Command1[4], 8);
    pumpEvents();
}

void CCSAAA::PRINT2() {
    auto& s = shared();
    clscls();
    display(Label1[5], "-");
    engine::LibraryFilters filters;
    for (int k = 0; k < 4; ++k) filters[static_cast<std::size_t>(k)] = textOf(Text1[k + 1]);
    const bool anyFilter = std::any_of(filters.begin(), filters.end(), [](const std::string& f) { return !f.empty(); });
    LibrarySearchMode = anyFilter ? 1 : 0;
    if (s.StandardReflectance[3] == 0 && !anyFilter) {
        Label16_Click(0);
        Command1[3].setEnabled(true);
        return;
    }
    const bool byDifference = s.StandardReflectance[3] > 0;
    LibrarySearchMode = byDifference ? 0 : 2;
    LibrarySearchStop = 0;
    Command1[4].setEnabled(true);
    paint(Command1[4], 11);
    // The target as the row shows it (two decimals).
    for (int i = 1; i <= 31; ++i) s.StandardReflectance[i] = static_cast<float>(numberOf(Label10[i - 1]));
    const int16_t library = engine::libraryNumber(LibraryChoice);
    QWidget& hitLabel = Label1[library == 1 ? 6 : 7];
    display(hitLabel, "-");

    engine::LibrarySearchRequest request;
    request.library = library;
    request.byDifference = byDifference;
    request.limit = LibraryLimit;
    request.filters = filters;
    if (byDifference) {
        colour::ColourCoordinates lab;
        if (!colour::ReflectanceToLab(s.StandardReflectance, lab)) {
            // A target without colour coordinates (no tables, too few points): no search.
            ui::refuse(Command1[3], {LibraryNoTargetText, {}});
            Command1[4].setEnabled(false);
            return;
        }
        request.L = lab.L;
        request.a = lab.a;
        request.b = lab.b;
    }
    // The target of this search is kept for the next showing, with the result list in one
    // change: its 31 points and the list are all this search's or all the last one's.
    std::vector<platform::FixedText<20>> target(31);
    for (int i = 1; i <= 31; ++i) {
        target[static_cast<std::size_t>(i - 1)].clear();
        target[static_cast<std::size_t>(i - 1)].setChars(1, 6, format(s.StandardReflectance[i], "000.00"));
    }
    request.keptTarget = target;
    request.keptTargetFile = TargetSettingsFile;
    auto progress = [&](const engine::LibrarySearchProgress& p) {
        display(Label1[5], format(p.hits, "###0"));
        display(hitLabel, format(p.hits, "###0"));
        pumpEvents();
    };
    const engine::LibrarySearchResult result = engine::searchColourLibrary(request, progress, LibrarySearchStop);
    display(Label1[5], format(result.hits, "###0"));
    display(hitLabel, format(result.hits, "###0"));
    s.LibraryPickEntry = result.hits;
    SearchedLibrary = library;
    // The list now holds this index's entries.
    if (result.ok) RebuiltSinceSearch[static_cast<std::size_t>(library)] = false;
    Command1[3].setEnabled(true);
    s.SettingsBuffer = target.back();  // what the last write left in the buffer
    if (result.ok) return showSavedTarget();
    // The list and the target could not be written: the target is not read back (it would
    // come back as the last search's), the search's own stays on screen.
    ui::refuse(Command1[3], {LibraryListNotWrittenText, {}});
    showTargetRow();
    print3(1);
}

void CCSAAA::showSavedTarget() {
    auto& s = shared();
    for (int i = 1; i <= 31; ++i) {
        paint(Label9[i - 1], 7);
        int32_t record = i;
        engine::SettingsFile(engine::ReadRecord, record, TargetSettingsFile);
        const double v = s.SettingsBuffer.number(1, 6);
        s.StandardReflectance[i] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
        display(Label10[i - 1], format(s.StandardReflectance[i], "##0.00"));
    }
    int lowest = 1;
    for (int i = 2; i <= 31; ++i)
        if (s.StandardReflectance[i] < s.StandardReflectance[lowest]) lowest = i;
    paint(Label9[lowest - 1], 11);
    print3(1);
}

void CCSAAA::print3(int32_t start) {
    clscls();
    colour::ColourCoordinates target;
    const bool withTarget = targetLab(target);
    const int16_t library = engine::libraryNumber(LibraryChoice);
    const int32_t k = hitCountOf(library);
    display(Label1[library == 1 ? 6 : 7], format(k, "0"));
    if (start == 0) start = 1;
    LibraryResultStart = static_cast<int16_t>(std::clamp<int32_t>(start, 1, engine::LibraryCountRecord));
    ResultPageShown = true;
    PageLibrary = library;
    engine::JobRecord job;
    for (int r = 0; r < PageRows; ++r) {
        const int32_t q = LibraryResultStart + r;
        if (q > k) break;
        int32_t at = q, unused = 0;
        engine::ResultListFile(engine::ReadRecord, at, library, unused);
        const int32_t n = engine::listFiles().ResultPair.Index;
        if (n < 1) continue;
        int32_t e = n;
        engine::ColourLibraryFile(engine::ReadRecord, e, library);
        const engine::ColourLibraryRecord entry = engine::listFiles().LibraryBuffer;
        display(Label6[r], format(n, "#######"));
        if (withTarget) display(Label8[r], format(engine::libraryDifference(target.L, target.a, target.b, entry), "##0.00"));
        // An entry whose job is gone shows its number and difference only.
        if (!engine::readLibraryJob(entry, job)) continue;
        display(Label7[r], job.ColourNumber);
        display(Label12[r], job.ProductName);
        display(Label13[r], job.Material);
        display(Label14[r], job.FreeText);
    }
}

void CCSAAA::resultPaging(int index) {
    // After a build the result list names no hits of the new index until a new search.
    if (chosenLibraryStale()) {
        ui::refuse(Command1[index], {LibrarySearchAgainText, {}});
        return;
    }
    const int16_t library = engine::libraryNumber(LibraryChoice);
    const int32_t k = hitCountOf(library);
    display(Label1[library == 1 ? 6 : 7], format(k, "0"));
    int32_t start = index == 5 ? LibraryResultStart + 72 : index == 6 ? LibraryResultStart - 71 : 1;
    if (start > k) start = k - 71;
    if (start < 72) start = 1;
    print3(start);
}

void CCSAAA::PRINT1(int32_t first) {
    clscls();
    ResultPageShown = false;
    colour::ColourCoordinates target;
    const bool withTarget = targetLab(target);
    const int16_t library = engine::libraryNumber(LibraryChoice);
    PageLibrary = library;
    std::error_code error;
    const auto size = std::filesystem::file_size(engine::colourLibraryPath(library), error);
    const int32_t count =
        error ? 0 : platform::recordCountOf(static_cast<int64_t>(size), engine::ColourLibraryRecord::Size);
    if (count < 1) return;
    int32_t w = first == 0 ? 1 : first;
    engine::JobRecord job;
    for (int r = 0; r < PageRows; ++r) {
        display(Label6[r], "-");
        if (w <= count) {
            int32_t e = w;
            engine::ColourLibraryFile(engine::ReadRecord, e, library);
            const engine::ColourLibraryRecord entry = engine::listFiles().LibraryBuffer;
            display(Label6[r], format(w, "#####0"));
            if (withTarget)
                display(Label8[r], format(engine::libraryDifference(target.L, target.a, target.b, entry), "##0.00"));
            if (engine::readLibraryJob(entry, job)) {
                display(Label7[r], job.ColourNumber);
                display(Label12[r], job.ProductName);
                display(Label13[r], job.Material);
                display(Label14[r], job.FreeText);
            }
        }
        ++w;
        if (w > count) break;
    }
}

void CCSAAA::Label16_Click(int index) {
    for (const auto& [k, label] : Label16) paint(*label, 7);
    paint(Label16[index], 11);
    LibraryPage = static_cast<int16_t>(index);
    PRINT1(72 * index);
}

void CCSAAA::libraryPaging(int index) {
    int p = index == 9 ? LibraryPage + 1 : index == 12 ? LibraryPage - 1 : 0;
    Label16_Click(std::clamp(p, 0, 62));
}

}  // namespace tinctor::library
