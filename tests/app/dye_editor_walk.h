#pragma once
// The dye editor ("Dye data" in the main window) reached through the whole program, for the
// walks over its entries and work.
#include <string>

#include "dyedata/dye_editor.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {

class DyeEditorWalk : public ReadmeWalk {
protected:
    // The captions English, "Dye data" clicked: the dye editor it opened (null when none).
    dyedata::zqma1* openEditor() {
        toEnglish();
        return dynamic_cast<dyedata::zqma1*>(clickOpens(captioned(main, "Dye data")));
    }
    // The row of the editor's dye list that reads `name` (a failure, and row 0, when none does).
    static int rowOf(dyedata::zqma1* e, const std::string& name) {
        for (int i = 0; i < dyedata::ListRows; ++i)
            if (textOf(e->Label9[i]) == name) return i;
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
};

}  // namespace tinctor::app::readme
