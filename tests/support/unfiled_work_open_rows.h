#pragma once
// The rows of the program-wide unfiled-work sweep that are found and not mended yet, by window:
// a use ("Command1(1) \"SAVE\""), a box whose typing the work leaves out ("box Text1(3)"),
// "cannot fill", or "cannot file" (no use of a filing control comes out filed). Each is printed
// as OPEN in the closing table; any other loss fails the sweep.
#include <map>
#include <set>
#include <string>

namespace tinctor::app::readme {

inline const std::set<std::string>& openRowsOf(const std::string& window) {
    static const std::map<std::string, std::set<std::string>> open = {
        {"print48",
         {"Command1(1) then Label5(0) \"1\"",
          "Label5(0) \"1\"",
          "Command1(101) \"cls\""}},
        {"COD999",
         {"Label1(0) \"1\"",
          "Label1(25) \"COLOR\"",
          "Label4(0) \"1\"",
          "Label1(0) \"1\""}},
        {"DAT420",
         {"cannot fill"}},
        {"GET420",
         // The title enters the access code itself: with the code typed it has nothing to do,
         // and the sweep's removal of the work types the code away too.
         {"Label4(0)"}},
        {"KS31ZQ",
         {"Label1(31)",
          "Label2(0) \"1\"",
          "Label2(1) \"2\"",
          "Label1(31)",
          "Label2(1) \"2\""}},
        {"LIST9",
         // cannot file: its SAVE over the typed profile keeps the work (no file written, no refusal
         // shown); the sweep has no reading of the profile files
         {"cannot file",
          "Label11(3)",
          "Label12(0) \"1\"",
          "Label13(1) \"Match\""}},
        {"MIVRL",
         // cannot file: its OK over the typed lines keeps the work (no file written, no refusal
         // shown), every way out refused; the sweep has no reading of its files
         {"cannot file",
          "box Text1(0)",
          "box Text1(1)",
          "box Text1(10)",
          "box Text1(11)",
          "box Text1(2)",
          "box Text1(3)",
          "box Text1(4)",
          "box Text1(5)",
          "box Text1(6)",
          "box Text1(7)",
          "box Text1(8)",
          "box Text1(9)",
          "every way out refused"}},
        {"PATHDIR",
         // cannot file: its OK over the typed paths keeps the work (no file written, no refusal
         // shown), every way out refused; the sweep has no reading of its files
         {"cannot file",
          "box Text1(0)",
          "box Text1(1)",
          "every way out refused"}},
        {"RRRGET",
         {"box Text1(0)"}},
        {"SWAP9",
         // cannot file: both its OKs are refused over the typed boxes; the sweep has no reading of its files
         {"cannot file",
          "box Text1(*)",
          "every way out refused"}},
        {"TO25",
         {"cannot fill"}},
        {"TO25B",
         {"cannot fill"}},
        {"VRL333",
         {"cannot fill"}},
        {"WIYI",
         {"box Text1(0)"}},
        {"YRB31",
         // cannot file: over the typed set its first SAVE is refused, the others keep the work, every
         // way out refused; the sweep has no reading of its files
         {"cannot file",
          "Label3(5) \"6\"",
          "Label3(9) \"10\"",
          "every way out refused",
          "every way out refused"}},
        {"ZQdata",
         {"Label1(0) \"Code\"",
          "box Text1(17)",
          "box Text1(4)",
          "box Text1(6)"}},
        {"qc",
         // cannot file: the sweep has no reading of its standards' files, so its Save never reads back
         // as filed
         {"cannot file",
          "Command1(1) \"Save\"",
          "Command1(3) then Command2(3) \"Measure\"",
          "Command3(0) then Command2(3) \"Measure\"",
          "Command3(2) \"0\"",
          "Label11(0) then Command2(3) \"Measure\"",
          "Label15(5) \"2026\"",
          "Label7(24) \"Pass/fail\"",
          "Command1(1) \"Save\"",
          "Command1(3) then Command2(3) \"Measure\"",
          "Command3(0) then Command2(3) \"Measure\"",
          "Label11(0) then Command2(3) \"Measure\"",
          "Label7(24) \"Pass/fail\"",
          "box Text1(8)"}},
        {"zqma1",
         {"Label1(0) then Label15(0) \"g/l\"",
          "Label10(0) then Label15(0) \"%\"",
          "Label16(0) \"1\"",
          "Label17(*)",
          "Label4(18) \"%\"",
          "Label4(19) \"g/l\"",
          "Label15(*)",
          "Command1(11) \"Repair\"",
          "Label13(0)",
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
          "box Text1(30)",
          "box Text1(7)",
          "box Text1(8)",
          "box Text1(9)"}},
    };
    static const std::set<std::string> none;
    const auto found = open.find(window);
    return found == open.end() ? none : found->second;
}

}  // namespace tinctor::app::readme
