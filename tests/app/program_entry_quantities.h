#pragma once
// What each entry box of the program's windows holds, as the record it is stored in and the
// range its value has: the sign, the least and most value, or the stored width of a name in
// bytes. The entry sweep judges every entry a box takes against this table, never against
// what the window itself says it takes.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"

namespace tinctor::app::readme {

enum class Holds {
    Number,  // a value between least and most, written in plain digits
    Name,    // a text of at most `width` bytes on disk
    Dye,     // a dye's name, of at most `width` bytes on disk
    Free,    // a text kept nowhere (an access code, a search text, a folder): not cut, not altered
};

struct BoxQuantity {
    const char* window;
    const char* array;
    int first, last;
    Holds holds;
    double least = 0, most = 0;
    std::size_t width = 0;
    const char* what = "";
    // A least that depends on the row (a correction goes no lower than minus the amount used).
    std::function<double(const ui::Form&, int index)> leastOf = nullptr;
    // The decimal places its stored field keeps (0 a whole number, 2 hundredths); -1 when the
    // field keeps a single's digits.
    int places = -1;
};

// The rows whose number boxes show a value read from a file (a stored table, a record the
// window edits): emptied over it, they keep it.
inline bool showsStoredValue(const std::string& window, int index) {
    if (window == "DCHDAT") return index >= 1 && index <= 120;  // the dye page (the calculator's boxes are its own)
    if (window == "qc") return index == 7;                      // the tolerance (the centre slot is a review's)
    if (window == "MPPPM") return index == 3;                   // the fabric weight (job record 84)
    for (const char* stored : {"zqma1", "ZQdata", "print48", "KS31ZQ", "YRB31", "LIST9"})
        if (window == stored) return true;
    return false;
}

// The decimal places of the stored fields the table knows (boxQuantities() rows without them
// keep a single's digits).
inline int placesOf(const std::string& window, int index) {
    struct Places {
        const char* window;
        int first, last, places;
    };
    static const Places table[] = {
        {"MPPPM", 40, 40, 0},    // the depth-scale record: two characters
        {"KSSKSS", 27, 57, 2},   // reflectance: 16-bit hundredths
        {"DCH3131", 39, 44, 0},  // twips
        {"ZQdata", 5, 5, 0},     {"ZQdata", 7, 8, 0}, {"ZQdata", 10, 16, 0},  // 16- and 32-bit fields
        {"qc", 8, 8, 0},         // the centre slot
        {"print48", 3, 3, 0},    // the analysis point
        {"CIERRR", 0, 340, 2},   // reflectance: 16-bit hundredths
        {"CIERRR", 365, 365, 0}, // a record number
        {"CCSAAA", 0, 0, 0},     {"RRRGET", 0, 0, 0},  // counts and running numbers
        {"LIST9", 1, 73, 0},     {"LIST9", 78, 84, 0},  // twips and character counts (16 bits)
    };
    for (const Places& p : table)
        if (window == p.window && index >= p.first && index <= p.last) return p.places;
    return -1;
}

// The least of correction box `index`: minus the amount used in its row, which stands in box
// `index` - `corrections` + `used` (a correction takes away no more than was used).
inline std::function<double(const ui::Form&, int)> minusTheUsedAmount(int corrections, int used) {
    return [corrections, used](const ui::Form& form, int index) {
        QWidget* box = form.control("Text1", index - corrections + used);
        const double v = box ? ui::caption(box).trimmed().toDouble() : 0;
        return -(v > 0 ? v : 0);
    };
}

inline const std::vector<BoxQuantity>& boxQuantities() {
    constexpr double Percent = 100;       // a recipe amount in % of the fabric
    constexpr double Reflectance = 327.67;  // a curve point: hundredths of a percent in 16 bits
    static const std::vector<BoxQuantity> table = {
        // The main window: the job record and the quantities of the grid and the bath.
        {"MPPPM", "Text1", 0, 0, Holds::Name, 0, 0, 30, "colour number (job record 0, 30 bytes)"},
        {"MPPPM", "Text1", 1, 2, Holds::Name, 0, 0, 12, "vat, machine number (job record 60, 72: 12 bytes)"},
        {"MPPPM", "Text1", 3, 3, Holds::Number, 0, 99999, 0, "fabric weight in kg (job record 84)"},
        {"MPPPM", "Text1", 4, 6, Holds::Name, 0, 0, 30, "product, material, second text (job record 30, 450, 480: 30 bytes)"},
        {"MPPPM", "Text1", 7, 15, Holds::Dye, 0, 0, 20, "dye code (job record 220: 9 x 20 bytes)"},
        {"MPPPM", "Text1", 16, 24, Holds::Number, 0, Percent, 0, "recipe amount in % (job record 400)"},
        {"MPPPM", "Text1", 25, 25, Holds::Number, -100, 1000, 0, "depth change in %: no less than all of the dye"},
        {"MPPPM", "Text1", 26, 34, Holds::Number, 0, Percent, 0, "stock strength in %"},
        {"MPPPM", "Text1", 35, 35, Holds::Name, 0, 0, 20, "free text (settings file 66, a 20-byte record)"},
        {"MPPPM", "Text1", 36, 36, Holds::Number, 0, 99999, 0, "total bath weight in kg (\"Total kg\")"},
        {"MPPPM", "Text1", 37, 38, Holds::Number, 0, 15, 0, "pass limits"},
        {"MPPPM", "Text1", 39, 39, Holds::Name, 0, 0, 40, "job state (job record 552, 40 bytes)"},
        {"MPPPM", "Text1", 40, 40, Holds::Number, -9, 99, 0, "depth-scale record: two characters, outside 1 to 81 record 1"},
        {"MPPPM", "Text1", 41, 49, Holds::Number, 0, Percent, 0, "last addition in %"},
        // The correction window: its rows are the main window's grid.
        {"KSSKSS", "Text1", 0, 8, Holds::Dye, 0, 0, 20, "dye code (the grid's, 20 bytes)"},
        {"KSSKSS", "Text1", 9, 17, Holds::Number, 0, Percent, 0, "amount used in %"},
        {"KSSKSS", "Text1", 18, 26, Holds::Number, 0, Percent, 0, "correction: down to minus the amount used",
         minusTheUsedAmount(18, 9)},
        {"KSSKSS", "Text1", 27, 57, Holds::Number, 0, Reflectance, 0, "standard reflectance in % (16-bit hundredths)"},
        // The colour description window.
        {"DCH3131", "Text1", 0, 8, Holds::Dye, 0, 0, 20, "dye code (the grid's, 20 bytes)"},
        {"DCH3131", "Text1", 9, 26, Holds::Number, 0, 1000, 0, "used and adjusted amounts (% or g/l)"},
        {"DCH3131", "Text1", 27, 27, Holds::Number, 0, 100, 0, "wanted total colour difference"},
        {"DCH3131", "Text1", 28, 28, Holds::Number, 0, 100, 0, "wanted depth difference (its side chosen by 淺/深)"},
        {"DCH3131", "Text1", 29, 37, Holds::Number, 0, 99999, 0, "last addition (g or %)"},
        {"DCH3131", "Text1", 39, 43, Holds::Number, 0, 32767, 0, "list layout in twips"},
        {"DCH3131", "Text1", 44, 44, Holds::Number, 1000, 10000, 0, "live CIELAB window size in twips"},
        // The recipe workbench.
        {"SWAP9", "Text1", 0, 8, Holds::Dye, 0, 0, 20, "column A dye code (the grid's, 20 bytes)"},
        {"SWAP9", "Text1", 9, 17, Holds::Number, 0, 1000, 0, "column A amount (% or g/l)"},
        {"SWAP9", "Text1", 18, 26, Holds::Dye, 0, 0, 20, "column B dye code (the grid's, 20 bytes)"},
        {"SWAP9", "Text1", 27, 28, Holds::Number, 0, 100, 0, "wanted total and depth difference"},
        {"SWAP9", "Text1", 29, 29, Holds::Number, 0, 360, 0, "hue direction in degrees"},
        {"SWAP9", "Text1", 30, 30, Holds::Free, 0, 0, 0, "spare box"},
        {"SWAP9", "Text1", 31, 39, Holds::Number, 0, 1000, 0, "column B amount (% or g/l)"},
        // The code sets.
        {"COD999", "Text1", 0, 8, Holds::Dye, 0, 0, 18, "code-set name (D9D9D9A.DAT, 18 bytes)"},
        // The dye editor: the dye header record and its levels.
        {"zqma1", "Text1", 0, 23, Holds::Number, 0, 1000, 0, "level concentration"},
        {"zqma1", "Text1", 24, 24, Holds::Name, 0, 0, 40, "dye name (dye header, 40 bytes)"},
        {"zqma1", "Text1", 25, 25, Holds::Number, 0, 9999999, 0, "unit price (no price below 0; seven digits)"},
        {"zqma1", "Text1", 26, 27, Holds::Name, 0, 0, 30, "category, second text (dye header, 30 bytes)"},
        {"zqma1", "Text1", 28, 28, Holds::Name, 0, 0, 80, "description (dye header, 80 bytes)"},
        {"zqma1", "Text1", 29, 30, Holds::Free, 0, 0, 0, "access code, search text"},
        // The auxiliaries.
        {"ZQdata", "Text1", 0, 0, Holds::Free, 0, 0, 0, "access code"},
        {"ZQdata", "Text1", 1, 1, Holds::Name, 0, 0, 20, "code (Thhzz.dat 0, 20 bytes)"},
        {"ZQdata", "Text1", 2, 2, Holds::Name, 0, 0, 50, "name (Thhzz.dat 35, 50 bytes)"},
        {"ZQdata", "Text1", 3, 3, Holds::Number, 0, 1000, 0, "concentration"},
        {"ZQdata", "Text1", 4, 4, Holds::Name, 0, 0, 1, "D/A letter (1 byte)"},
        {"ZQdata", "Text1", 5, 5, Holds::Number, 0, 2147483647, 0, "value 1-8 (32 bits)"},
        {"ZQdata", "Text1", 6, 6, Holds::Name, 0, 0, 1, "unit letter (1 byte)"},
        {"ZQdata", "Text1", 7, 7, Holds::Number, 0, 32767, 0, "value 192 (16 bits)"},
        {"ZQdata", "Text1", 8, 8, Holds::Number, 0, 2147483647, 0, "value 1-20 (32 bits)"},
        {"ZQdata", "Text1", 9, 9, Holds::Number, 0, 99999, 0, "factor 1.n"},
        {"ZQdata", "Text1", 10, 14, Holds::Number, 0, 32767, 0, "dash values, chemical %, hot water % (16 bits)"},
        {"ZQdata", "Text1", 15, 16, Holds::Number, 0, 2147483647, 0, "X and Z values (32 bits)"},
        {"ZQdata", "Text1", 17, 17, Holds::Name, 0, 0, 4, "four-character code (4 bytes)"},
        // Quality control: the standard record.
        {"qc", "Text1", 0, 1, Holds::Name, 0, 0, 30, "standard name, kind (QC standard 0, 30: 30 bytes)"},
        {"qc", "Text1", 2, 5, Holds::Name, 0, 0, 20, "fields 1 to 4 (QC standard 60: 4 x 20 bytes)"},
        {"qc", "Text1", 6, 6, Holds::Free, 0, 0, 0, "access code"},
        {"qc", "Text1", 7, 7, Holds::Number, 0.1, 99, 0, "tolerance"},
        {"qc", "Text1", 8, 8, Holds::Number, 0, 448, 0, "centre slot"},
        {"qc", "Text2", 0, 15, Holds::Name, 0, 0, 30, "batch name"},
        // The whiteness window.
        {"WIYI", "Text1", 0, 0, Holds::Free, 0, 0, 0, "report text"},
        {"WIYI", "Text2", 0, 99, Holds::Free, 0, 0, 0, "report text"},
        // The dilution series.
        {"print48", "Text1", 0, 0, Holds::Number, 0, 1000, 0, "start concentration"},
        {"print48", "Text1", 1, 1, Holds::Number, 0, 1, 0, "ratio"},
        {"print48", "Text1", 2, 2, Holds::Dye, 0, 0, 40, "series name (a dye's, 40 bytes)"},
        {"print48", "Text1", 3, 3, Holds::Number, 1, 31, 0, "analysis point 1 to 31"},
        {"print48", "Text1", 4, 4, Holds::Free, 0, 0, 0, "access code"},
        // The K/S factor sets.
        {"KS31ZQ", "Text1", 0, 30, Holds::Number, 0.01, 3, 0, "factor 0.01 to 3"},
        {"KS31ZQ", "Text1", 31, 31, Holds::Free, 0, 0, 0, "access code"},
        // The basis curves.
        {"YRB31", "Text1", 0, 0, Holds::Free, 0, 0, 0, "access code"},
        {"YRB31", "Text1", 1, 372, Holds::Number, 0, 5, 0, "basis-curve value 0 to 5"},
        // The hue-circle dye data.
        {"DCHDAT", "Text1", 0, 0, Holds::Free, 0, 0, 0, "access code"},
        // Rows 1 to 24 of the dye page: code, D, C, H, R (filled below).
        {"DCHDAT", "Text1", 121, 121, Holds::Number, 1, 67, 0, "target depth 1 to 67"},
        {"DCHDAT", "Text1", 122, 122, Holds::Number, 0, 100, 0, "target chroma 0 to 100"},
        {"DCHDAT", "Text1", 123, 123, Holds::Number, 0, 360, 0, "target hue 0 to 360"},
        {"DCHDAT", "Text1", 124, 126, Holds::Number, 0, Percent, 0, "amounts that reached the target"},
        // The reflectance record table (RRRRR.dat).
        {"CIERRR", "Text1", 0, 340, Holds::Number, 0, Reflectance, 0, "grid value (16-bit hundredths)"},
        {"CIERRR", "Text1", 341, 349, Holds::Dye, 0, 0, 20, "dye code (RRRRR.dat 140: 9 x 20 bytes)"},
        {"CIERRR", "Text1", 350, 358, Holds::Number, 0, Percent, 0, "recipe column in %"},
        {"CIERRR", "Text1", 359, 359, Holds::Name, 0, 0, 40, "name (RRRRR.dat 0, 40 bytes)"},
        {"CIERRR", "Text1", 360, 364, Holds::Name, 0, 0, 20, "text lines (RRRRR.dat 40: 5 x 20 bytes)"},
        {"CIERRR", "Text1", 365, 365, Holds::Number, 0, 2147483647, 0, "start record of the list"},
        {"CIERRR", "Text1", 366, 374, Holds::Number, 0, Percent, 0, "dyed amounts in %"},
        // The phrase picker: list files of 40-byte phrases.
        {"GET420", "Text1", 0, 0, Holds::Free, 0, 0, 0, "access code"},
        {"GET420", "Text1", 1, 70, Holds::Name, 0, 0, 40, "phrase (bbmm list, 40 bytes)"},
        // The colour library: its build limit and its filters of the job record's texts.
        {"CCSAAA", "Text1", 0, 0, Holds::Number, 0, 2147483647, 0, "entry limit of the build"},
        {"CCSAAA", "Text1", 1, 4, Holds::Free, 0, 0, 0, "filters (searched for, not stored)"},
        // The metamerism-index list: what it files are jobs.
        {"MIVRL", "Text1", 0, 11, Holds::Name, 0, 0, 30, "colour number, product, material, extra text (job record: 30 bytes)"},
        // The recipe sheet: the layout profile's 20-byte records.
        {"LIST9", "Text1", 0, 0, Holds::Free, 0, 0, 0, "access code"},
        {"LIST9", "Text1", 1, 60, Holds::Number, 0, 32767, 0, "layout value (a 20-byte profile record)"},
        {"LIST9", "Text1", 61, 62, Holds::Number, -32768, 32767, 0, "sheet shift in twips"},
        {"LIST9", "Text1", 63, 73, Holds::Number, 0, 32767, 0, "layout value (a 20-byte profile record)"},
        {"LIST9", "Text1", 74, 77, Holds::Name, 0, 0, 20, "the CO box and the titles (20-byte profile records)"},
        {"LIST9", "Text1", 78, 84, Holds::Number, 0, 32767, 0, "layout value (a 20-byte profile record)"},
        // The pickers.
        {"PATHDIR", "Text1", 0, 1, Holds::Free, 0, 0, 0, "folder and extension looked in"},
        {"RRRGET", "Text1", 0, 0, Holds::Number, 0, 2147483647, 0, "running number of a measurement"},
    };
    return table;
}

// The hue-circle dye page's rows: code, D, C, H, R of dye rows 1 to 24 (DCHR.dat).
inline const BoxQuantity* dyePageQuantity(int index) {
    static const BoxQuantity code{"DCHDAT", "Text1", 0, 0, Holds::Dye, 0, 0, 20, "hue-circle dye code (DCHR.dat 0, 20 bytes)"};
    static const BoxQuantity depth{"DCHDAT", "Text1", 0, 0, Holds::Number, 1, 67, 0, "depth 1 to 67"};
    static const BoxQuantity chroma{"DCHDAT", "Text1", 0, 0, Holds::Number, 0, 100, 0, "chroma 0 to 100"};
    static const BoxQuantity hue{"DCHDAT", "Text1", 0, 0, Holds::Number, 0, 360, 0, "hue 0 to 360"};
    static const BoxQuantity amount{"DCHDAT", "Text1", 0, 0, Holds::Number, 0, 100, 0, "reference amount"};
    if (index < 1 || index > 120) return nullptr;
    switch ((index - 1) % 5) {
        case 0: return &code;
        case 1: return &depth;
        case 2: return &chroma;
        case 3: return &hue;
        default: return &amount;
    }
}

// The quantity of box `array`(`index`) of `window`; null when the table has none.
inline const BoxQuantity* quantityOf(const std::string& window, const std::string& array, int index) {
    if (window == "DCHDAT" && array == "Text1")
        if (const BoxQuantity* q = dyePageQuantity(index)) return q;
    for (const BoxQuantity& q : boxQuantities())
        if (window == q.window && array == q.array && index >= q.first && index <= q.last) return &q;
    return nullptr;
}

}  // namespace tinctor::app::readme
