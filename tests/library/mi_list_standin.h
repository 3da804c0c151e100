/*
 * Builds a form of indexed text boxes and labels and lets a test fill it one candidate row at a
 * time. The constructor makes every control from one table, and setRow then writes a row's values
 * into flat label arrays, each holding eight equal blocks. The text boxes are left for the test to
 * set directly.
 */
#pragma once
// A small stand-in of the MI list: the controls the recipe sheet reads, under the name "MIVRL"
// (the list's own window lives in another folder).
#include <QString>
#include <string>
#include <vector>

#include "ui/control_array.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::testing {

class MiListStandIn : public ui::Form {
public:
    MiListStandIn() : ui::Form("MIVRL", ui::FormLook{}) {
        setClientSize(9000, 3000);
        // Filled once, on the first construction, and shared by later instances. The label counts
        // are eight rows times the row's share: 72 is 8 * 9, 48 is 8 * 6, 248 is 8 * 31, so they
        // must change together with the strides in setRow.
        static const std::vector<ui::ControlSpec> table = [] {
            std::vector<ui::ControlSpec> t;
            constexpr auto L = ui::ControlKind::Label;
            for (int i = 0; i <= 11; ++i) t.push_back({ui::ControlKind::Text, "Text1", i, "", 0, 120 + 600 * i, 120, 580, 300});
            for (int i = 0; i < 8; ++i) t.push_back({L, "Label12", i, "", 0, 120 + 600 * i, 500, 580, 200});
            for (int i = 0; i < 8; ++i) t.push_back({L, "Label13", i, "", 0, 120 + 600 * i, 720, 580, 200});
            for (int i = 0; i < 72; ++i) t.push_back({L, "Label1", i, "", 0, 120 + 100 * i, 940, 90, 200});
            for (int i = 0; i < 72; ++i) t.push_back({L, "Label2", i, "", 0, 120 + 100 * i, 1160, 90, 200});
            for (int i = 0; i < 48; ++i) t.push_back({L, "Label5", i, "", 0, 120 + 150 * i, 1380, 140, 200});
            for (int i = 0; i < 248; ++i) t.push_back({L, "Label9", i, "", 0, 120 + 30 * i, 1600, 25, 200});
            return t;
        }();
        build(table);
    }
    // Members are constructed before the constructor body runs, so these arrays exist before build
    // creates the controls they name.
    ui::TextArray Text1{*this, "Text1"};
    ui::LabelArray Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label5{*this, "Label5"},
        Label9{*this, "Label9"}, Label12{*this, "Label12"}, Label13{*this, "Label13"};

    // Row r (1..8): a flat predicted curve at `percent` (none when 0), dyes and amounts by
    // position j (1..9), cost, MI and the six differences.
    void setRow(int r, double percent, const std::vector<std::pair<std::string, std::string>>& dyes = {},
                const char* cost = "", const char* mi = "", const std::vector<std::string>& differences = {}) {
        // r is not checked and must be 1 to 8: row 3 fills 62 to 92, row 8 ends at 247, the last
        // label.
        for (int k = 0; k < 31; ++k)
            Label9[(r - 1) * 31 + k].setText(percent > 0 ? QString::number(percent, 'f', 2) : QString());
        // Positions beyond the given dyes are blanked, so a second call leaves nothing of the
        // first; a tenth dye is ignored. An empty pair keeps a gap between dyes.
        for (int j = 0; j < 9; ++j) {
            const bool has = j < static_cast<int>(dyes.size());
            Label1[(r - 1) * 9 + j].setText(has ? QString::fromStdString(dyes[static_cast<std::size_t>(j)].first) : QString());
            Label2[(r - 1) * 9 + j].setText(has ? QString::fromStdString(dyes[static_cast<std::size_t>(j)].second) : QString());
        }
        Label13[r - 1].setText(QString::fromUtf8(cost));
        Label12[r - 1].setText(QString::fromUtf8(mi));
        for (int n = 0; n < 6; ++n)
            Label5[(r - 1) * 6 + n].setText(n < static_cast<int>(differences.size())
                                                ? QString::fromStdString(differences[static_cast<std::size_t>(n)])
                                                : QString());
    }
};

}  // namespace tinctor::testing
