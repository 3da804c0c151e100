#pragma once
// The colour library window CCSAAA: builds an index of past standards or dyed samples, finds
// the past jobs close in colour to the current standard (or matching text filters), shows one
// picked job (curve, recipe, date) and hands the result back to the main window. The build and
// the search are the engine's (engine/colour_library.h); this class holds the controls and
// handlers. Files: layout (colour_library_layout.cpp), life cycle, options and hand-back
// (colour_library_window.cpp), the build and the archive pickers (library_build.cpp), the
// search and the page fillers (library_pages.cpp).
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "colour/curve.h"
#include "ui/form.h"

namespace tinctor::library {

class CCSAAA : public ui::Form {
    Q_OBJECT

public:
    CCSAAA();
    ~CCSAAA() override;

    ui::ButtonArray Command1{*this, "Command1"};
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"},
        Label4{*this, "Label4"}, Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"},
        Label8{*this, "Label8"}, Label9{*this, "Label9"}, Label10{*this, "Label10"}, Label11{*this, "Label11"},
        Label12{*this, "Label12"}, Label13{*this, "Label13"}, Label14{*this, "Label14"},
        Label15{*this, "Label15"}, Label16{*this, "Label16"}, Label17{*this, "Label17"},
        Label18{*this, "Label18"}, Label19{*this, "Label19"}, Label20{*this, "Label20"};

    // Window state.
    int16_t LibraryChoice = 2;
    int16_t LibraryBuildStop = 0;
    int16_t LibraryActivated = 0;
    float LibraryLimit = 6;
    int16_t LibrarySearchStop = 0;
    int16_t LibraryResultStart = 0;
    int16_t LibrarySearchMode = 0;
    int16_t LibraryPage = 0;
    int16_t LibraryPhraseKind = 0;
    std::string LibrarySavedBook;
    // Whether the page shown lists hits of a search of the chosen library made in this window
    // (confirm hands the hit count over only then).
    bool ResultPageShown = false;
    int16_t SearchedLibrary = 0;
    // The library whose entries the page's rows show (0: the page shows none), and the
    // libraries rebuilt in this window since their last search ([1], [2]): their result lists
    // were emptied, and entry numbers seen before the build name other jobs now.
    int16_t PageLibrary = 0;
    std::array<bool, 3> RebuiltSinceSearch{};

    // Handlers.
    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label6_Click(int index);
    void Label11_Click(int index);
    void Label16_Click(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);

    // The build, the search, the pages, the picked job's recipe, the caption loader.
    void CCSPUTA();
    void PRINT2();
    void print3(int32_t start);
    void PRINT1(int32_t first);
    void clscls();
    void print99(int32_t entry);
    void showSavedTarget();
    void pvbvb();

    // Runs the index build as its button does, and the search as its button does.
    void runBuild();
    void runSearch();

    // What confirm hands the main window: the hits it lists (the library and their count, none
    // where confirm would list none) and the standard it leaves (the picked curve where the main
    // window has none). The hits are filed by the search itself (its result list, read by the
    // main window) and the curves come from the job archive, which stays on disk: the window
    // holds no work a close could lose, and END closes without a pick. The filters and the
    // entry limit only say where to look and are no part of it.
    ui::WorkImage workToFile() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void handOff(bool confirm);
    void firstActivation();
    void resultPaging(int index);
    void libraryPaging(int index);
    void showTargetRow();
    void showPickedRow(const colour::Curve& curve);
    void setLibrary(int16_t library);
    void pumpEvents();
    // Whether the library chosen now was rebuilt since its last search (a confirm or a result
    // page then needs a new search).
    bool chosenLibraryStale() const;
    bool handingOff_ = false;
    QString limitEntered_;  // what the entry-limit box showed when it was entered
};

}  // namespace tinctor::library
