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
    };
    static const std::set<std::string> none;
    const auto found = open.find(window);
    return found == open.end() ? none : found->second;
}

}  // namespace tinctor::app::readme
