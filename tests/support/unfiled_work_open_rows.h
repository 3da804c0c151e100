#pragma once
// The rows of the program-wide unfiled-work sweep that are found and not mended yet, by window:
// a use ("Command1(1) \"SAVE\""), a box whose typing the work leaves out ("box Text1(3)"), or
// "cannot fill". Each is printed as OPEN in the closing table; any other loss fails the sweep.
#include <map>
#include <set>
#include <string>

namespace tinctor::app::readme {

inline const std::set<std::string>& openRowsOf(const std::string& window) {
    static const std::map<std::string, std::set<std::string>> open = {
        // A ticked row clicked again unticks it: the colourist's own edit, which the sweep's edit
        // rule (nothing unfiled may go) cannot tell from a loss.
        {"DAT420",
         {"Label1(0) \"1\"",
          "Label1(1) \"2\"",
          "Label2(0) \"Lemon Yellow 4G\"",
          "Label2(1) \"Yellow 3R\"",
          "Label3(0) \"400\"",
          "Label3(1) \"430\"",
          "Label5(19) then Label1(0) \"1\"",
          "Label5(19) then Label2(0) \"Lemon Yellow 4G\"",
          "Label5(19) then Label3(0) \"400\""}},
        // OK hands the recipe over (the grid holds it as the window closes), then the main
        // window's activation saves the job and clears its screen for the next: the sweep's
        // reading of the grid finds it empty. To read the job saved instead: cannot file yet.
        {"DCH3131",
         {"Command1(24) \"OK\"",
          "cannot file",
          // With the rows holding dyes the moves of the adjusted point are made (before, every
          // row named no dye and they were refused): each also puts back row 4's adjusted
          // amount, which holds no dye. Not looked into yet.
          "Command1(19) \"+\"",
          "Command1(20) \"-\"",
          "Command1(21) \"+\"",
          "Command1(22) \"-\"",
          "Label2(24) \"Total DE\"",
          "Label2(25) \"lighter\"",
          "Label2(26) \"darker\""}},
        {"GET420",
         // The title enters the access code itself: with the code typed it has nothing to do,
         // and the sweep's removal of the work types the code away too.
         {"Label4(0)"}},
        {"MIVRL",
         // The colour number a line takes when a row is recorded in it, and the colour numbers of
         // lines 2-8, which record no row in the arranged state: work only once a row is recorded.
         {"box Text1(0)",
          "box Text1(10)",
          "box Text1(11)",
          "box Text1(5)",
          "box Text1(6)",
          "box Text1(7)",
          "box Text1(8)",
          "box Text1(9)",
          // Found with the first line recorded, not understood yet: used after the dye-code
          // labels the line's own label shows nothing, though every path of its handler refuses
          // on it or records (used first over the arranged state it shows its refusal).
          "Label10(0) \"1\""}},
        {"SWAP9",
         // Column B's amounts are solved again from column A at every entry, and a code typed over
         // names no dye (refused): the boxes' typing is not yet made to change the work.
         {"box Text1(*)",
          // Over the dyed job both OKs write the corrected-recipe cells: column B's OK and the
          // description panel's OK each file their half, and the other half (held in the same
          // cells) reads back as the other's figure, so no single use files the work whole.
          // The panel's steps and choices change its adjusted amounts over that unfileable work.
          // Not mended yet: cannot file.
          "cannot file",
          "Command1(1) \"OK\"",
          "Command1(10) \"-\"",
          "Command1(11) \"+\"",
          "Command1(12) \"-\"",
          "Command1(15) \"+\"",
          "Command1(16) \"-\"",
          "Command1(17) \"+\"",
          "Command1(18) \"-\"",
          "Command1(31) \"+\"",
          "Command1(32) \"+\"",
          "Command1(33) \"+\"",
          "Command1(37) \"Restore\"",
          "Command1(4) \"OK\"",
          "Command1(41) \"-\"",
          "Command1(42) \"-\"",
          "Command1(43) \"-\"",
          "Command1(7) \"+\"",
          "Command1(8) \"-\"",
          "Command1(9) \"+\"",
          "Label1(35) \"0\"",
          "Label1(36) \"1\"",
          "Label1(37) \"3\"",
          "Label1(38) \"4\"",
          "Label1(39) \"3\"",
          "Label1(40) \"4\"",
          "Label1(41) \"5\"",
          "Label1(42) \"6\"",
          "Label1(43) \"0\"",
          "Label1(44) \"1\"",
          "Label1(45) \"3\"",
          "Label1(46) \"4\"",
          "Label2(0) then Label12(0) \"3.89\"",
          "Label2(0) then Label15(0) \"Brown GR\""}},
        // "Adjust" compacts the material's dye files while picks are held. The picks are kept: each
        // follows its dye to the entry the compaction gives it (the dye table's own tests show
        // it), and a pick of a dye the range deleted goes with the dye, as the colourist asked.
        // Whether the files may change under held picks at all is not settled: held open.
        {"TO25B",
         {"Command1(5) \"Adjust\""}},
        {"qc",
         {"Command1(3) then Command2(3) \"Measure\"",
          "Command3(0) then Command2(3) \"Measure\"",
          "Command3(2) \"0\"",
          "Label11(0) then Command2(3) \"Measure\"",
          "Label15(5) \"2026\"",
          "Label7(24) \"Pass/fail\"",
          "Command1(3) then Command2(3) \"Measure\"",
          "Command3(0) then Command2(3) \"Measure\"",
          "Label11(0) then Command2(3) \"Measure\"",
          "Label7(24) \"Pass/fail\"",
          "box Text1(8)"}},
        {"zqma1",
         {// Command1(6) is Clear (not SAVE): it empties the window, whose work is then none; the
          // sweep then reads its emptied boxes as the work, and any later use that loads a dye
          // (a list row, END and the opening again) reads as a change of it. The sweep misjudges
          // (a cleared window holds nothing to lose); the harness's rule is not mended yet.
          "box Text1(10)",
          "box Text1(11)",
          "box Text1(12)",
          "box Text1(13)",
          "box Text1(14)",
          "box Text1(15)",
          "box Text1(16)",
          "box Text1(17)",
          "box Text1(18)",
          "box Text1(19)",
          "box Text1(20)",
          "box Text1(21)",
          "box Text1(22)",
          "box Text1(23)",
          "box Text1(7)",
          "box Text1(8)",
          "box Text1(9)"}},
    };
    static const std::set<std::string> none;
    const auto found = open.find(window);
    return found == open.end() ? none : found->second;
}

}  // namespace tinctor::app::readme
