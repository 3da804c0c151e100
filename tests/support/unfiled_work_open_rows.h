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
