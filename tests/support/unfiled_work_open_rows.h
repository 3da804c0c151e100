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
        // The swatch switch, used again once the sweep has put the work away, changes what the
        // window shows where with the work it changed nothing on show: not yet explained.
        {"COD999",
         {"Label1(25) \"COLOR\""}},
        {"RRRGET",
         {"box Text1(0)"}},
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
        {"WIYI",
         {"box Text1(0)"}},
        {"ZQdata",
         {"Label1(0) \"Code\"",
          "box Text1(17)",
          "box Text1(4)",
          "box Text1(6)"}},
    };
    static const std::set<std::string> none;
    const auto found = open.find(window);
    return found == open.end() ? none : found->second;
}

}  // namespace tinctor::app::readme
