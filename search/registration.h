#pragma once
// The windows of the recipe search, registered by name in the window registry under the names
// the main window opens them by (the dye table "TO25B", the dye-code sets "COD999", the
// combination counter "k1199", the automatic combination search "TO25", the metamerism-index
// list "MIVRL", the matching run "VRL333"), each made on its first showing and kept for the run.
#include <memory>

namespace tinctor::search {

class TO25B;
class COD999;
class k1199;
class TO25;
class MIVRL;
class VRL333;

struct SearchWindows {
    std::unique_ptr<TO25B> dyeTable;
    std::unique_ptr<COD999> codeSets;
    std::unique_ptr<k1199> counter;
    std::unique_ptr<TO25> autoSearch;
    std::unique_ptr<MIVRL> miList;
    std::unique_ptr<VRL333> matchingRun;
    void reset();
};

SearchWindows& searchWindows();

// Registers "TO25B", "COD999", "k1199" and the automatic combination search "TO25" with
// ui::registerForm, and the matching run "VRL333".
void registerSearchWindows();

}  // namespace tinctor::search
