#pragma once
// The main window's derived figures worked out here, from the grid as it shows it, by the rules
// the colourist reads them by, and set against what the window shows: the additions that reach
// the corrected recipe from the amounts dyed, "+%" and "100" (each as a percentage of the amount
// dyed), the weighed grams and the price. Nothing of the program's arithmetic is used: the
// prices are read from the demo material's source text, the rest from the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

#include "mainwindow/main_window.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme::figures {

// The demo material's price of each dye (per kg), as data/demo_material/dyes.txt lists it.
inline const std::map<std::string, double>& demoPrices() {
    static const std::map<std::string, double> prices = [] {
        std::map<std::string, double> out;
        std::ifstream in(testing::sourceDataDir() / "demo_material" / "dyes.txt");
        std::string line;
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        while (std::getline(in, line)) {
            if (line.rfind("dye |", 0) != 0) continue;
            std::stringstream fields(line);
            std::string kind, name, price;
            std::getline(fields, kind, '|');
            std::getline(fields, name, '|');
            std::getline(fields, price, '|');
            out[trim(name)] = std::atof(price.c_str());
        }
        return out;
    }();
    return prices;
}

// A cell's figure: the number its text starts with, 0 for "-", "---" or nothing.
inline double figure(const QWidget& cell) {
    const std::string t = textOf(cell);
    if (t.empty() || t == "-" || t == "---") return 0;
    return std::atof(t.c_str());
}

// One departure of a shown figure from the worked one, for the sweep's message.
inline std::string departure(const std::string& what, int row, const std::string& shown, double expected) {
    std::ostringstream out;
    out << what;
    if (row > 0) out << " row " << row;
    out << " shows \"" << shown << "\" where " << std::setprecision(7) << expected << " is worked out; ";
    return out.str();
}

// Every derived figure of the main window against the grid; empty when all agree.
inline std::string departuresFromTheRules(mainwindow::MPPPM& m) {
    std::string out;
    auto present = [](ui::LabelArray& row) { return figure(row[2]) > 0; };  // its 420 nm figure
    const bool standard = present(m.Label17), sample = present(m.Label20);
    double used[10] = {}, fresh[10] = {}, shownAddition[10] = {}, concentration[10] = {};
    bool anyCorrected = false;
    for (int r = 1; r <= 9; ++r) {
        const bool coded = !textOf(m.Text1[6 + r]).empty();
        concentration[r] = coded ? figure(m.Text1[15 + r]) : 0;
        used[r] = sample ? concentration[r] : 0;
        fresh[r] = figure(m.Label8[35 + r]);
        shownAddition[r] = figure(m.Label8[r - 1]);
        anyCorrected = anyCorrected || fresh[r] > 0;
    }
    // The additions: k x corrected - dyed, with k the largest dyed / corrected (at least 1), so
    // that no dyed dye is ever taken out; a row without a dyed amount adds what is corrected.
    double additions[10] = {};
    if (sample && anyCorrected) {
        double k = 1, kFresh = 0;  // kFresh: the corrected amount k was read from
        for (int r = 1; r <= 9; ++r)
            if (fresh[r] > 0 && used[r] / fresh[r] > k) {
                k = used[r] / fresh[r];
                kFresh = fresh[r];
            }
        // The corrected amounts are read as shown, to five places (half a unit of the last
        // place each): what that leaves open in k and in k x corrected widens the tolerance.
        constexpr double HalfPlace = 5e-6;
        for (int r = 1; r <= 9; ++r) {
            additions[r] = fresh[r] > 0 ? k * fresh[r] - used[r] : 0;
            const double open = kFresh > 0 ? k * HalfPlace * (1 + fresh[r] / kFresh) : k * HalfPlace;
            // Every row: a dye not dyed adds all of its corrected amount, and "---" or nothing
            // where an addition is worked out is a departure as much as a wrong number.
            const std::string shown = textOf(m.Label8[r - 1]);
            const bool noFigure = shown.empty() || shown == "-" || shown == "---";
            if (std::fabs(shownAddition[r] - additions[r]) > 1.5e-5 + open + 1e-6 * additions[r] ||
                (noFigure && additions[r] > 1.5e-5)) {
                out += departure("addition", r, shown, additions[r]);
                std::ostringstream from;
                from << std::setprecision(7) << "(dyed " << used[r] << ", corrected " << fresh[r] << ", k " << k << "); ";
                out += from.str();
            }
        }
    } else {
        for (int r = 1; r <= 9; ++r) additions[r] = shownAddition[r];
    }
    // "+%" and "100": the addition and the corrected amount as percentages of the amount dyed
    // (whole percent from 100 up, or always for "100"), "-" in a row with nothing dyed.
    if (sample) {
        for (int r = 1; r <= 9; ++r) {
            const std::string plus = textOf(m.Label8[17 + r]), whole = textOf(m.Label8[82 + r]);
            if (!(used[r] > 0)) {
                if (!textOf(m.Text1[6 + r]).empty() && (plus != "-" || whole != "-"))
                    out += departure("\"+%\" / \"100\" of a row with nothing dyed", r, plus + " / " + whole, 0);
                continue;
            }
            const double p = std::min(999.9, additions[r] / used[r] * 100);
            const double tolerance = (p >= 100 ? 0.5 : 0.05) + 1e-3;
            if (std::fabs(figure(m.Label8[17 + r]) - p) > tolerance) out += departure("\"+%\"", r, plus, p);
            if (anyCorrected) {
                const double n = std::min(999.9, fresh[r] / used[r] * 100);
                if (std::fabs(figure(m.Label8[82 + r]) - n) > 0.5 + 1e-3) out += departure("\"100\"", r, whole, n);
            }
        }
    }
    // Grams: the fabric weight in kg times the amount in % of the column the dyer weighs (the
    // corrected recipe after "Adjust", the additions after "Add", the recipe without a dyed
    // sample), in grams at a stock strength of 100 %.
    const double W = figure(m.Text1[3]);
    if (W > 0 && standard) {
        for (int r = 1; r <= 9; ++r) {
            const double c = !sample ? concentration[r] : m.WorkingMode == 1 ? fresh[r] : additions[r];
            const double u = figure(m.Text1[25 + r]) > 0 ? figure(m.Text1[25 + r]) : 100;
            const double grams = 100 / u * W * c / 100 * 1000;
            const double shown = figure(m.Label8[26 + r]);
            if (std::fabs(shown - (grams > 0 ? grams : 0)) > 6e-4 + 1e-6 * grams)
                out += departure("grams", r, textOf(m.Label8[26 + r]), grams);
        }
    }
    // The price: the corrected recipe's amounts (the recipe's, when nothing is corrected) at
    // each dye's price per kg, per 100.
    double cost = 0;
    bool priced = false;
    for (int r = 1; r <= 9; ++r) {
        const double c = anyCorrected ? fresh[r] : concentration[r];
        const auto price = demoPrices().find(textOf(m.Text1[6 + r]));
        if (!(c > 0) || price == demoPrices().end()) continue;
        cost += c / 100 * price->second;
        priced = true;
    }
    if (priced && std::fabs(figure(m.Label1[55]) - cost) > 0.0051)
        out += departure("price", 0, textOf(m.Label1[55]), cost);
    return out;
}

}  // namespace tinctor::app::readme::figures
