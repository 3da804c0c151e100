#pragma once
// Reflectance to tristimulus values and CIELAB under the one colorimetric setting in force
// for the whole program (an illuminant and a standard observer). The weighting data are
// never built in: they are read from the weighting-table file into four record buffers
// whenever the setting changes (WeightingTableFile mode 1).
//
// The tables count as "not loaded" when the file is missing, holds fewer than 16 records,
// has all-zero observer records or lacks the illuminant's record. ReflectanceToLab then
// writes no output, so that two colours are never compared as a perfect match on empty
// tables; callers treat the colour as absent.
#include <cstdint>
#include <filesystem>

#include "colour/curve.h"
#include "colour/weighting_record.h"
#include "colour/weighting_table_cache.h"

namespace tinctor::colour {

// Illuminant codes 1..10 (11..60: illuminants added to the file; record = 6 + code).
enum IlluminantCode : int16_t {
    IlluminantUnset = 0,
    IlluminantA = 1,
    IlluminantB = 2,
    IlluminantC = 3,
    IlluminantD50 = 4,
    IlluminantD55 = 5,
    IlluminantD65 = 6,
    IlluminantD75 = 7,
    IlluminantU3000 = 8,
    IlluminantCWF = 9,
    IlluminantTL84 = 10,
};
inline constexpr int16_t MaxIlluminantCode = 60;
inline constexpr int32_t MaxWeightingRecord = 6 + MaxIlluminantCode;  // 66
// Observer codes: 2 = CIE 1931 2-degree; 10 (and any value other than 2) = CIE 1964 10-degree.
inline constexpr int16_t Observer2 = 2;
inline constexpr int16_t Observer10 = 10;

// Modes of WeightingTableFile.
enum WeightingMode : int16_t {
    WeightingCount = 0,      // n := record count
    WeightingLoad = 1,       // load the tables of CurrentObserver / CurrentIlluminant
    WeightingWrite = 2,      // write IlluminantPower as record n
    WeightingRead = 3,       // read record n into IlluminantPower
    WeightingFirstFree = 4,  // n := first free illuminant code (0 when none)
};

// X, Y, Z (white Y = 100), L*, a*, b*, C*, h (degrees 0..360), single precision.
struct ColourCoordinates {
    float X = 0, Y = 0, Z = 0, L = 0, a = 0, b = 0, C = 0, h = 0;
};

// The colorimetry module state: one instance, colorimetry().
struct Colorimetry {
    int16_t CurrentIlluminant = 0;
    int16_t CurrentObserver = 0;
    int16_t DifferenceFormula = 0;  // 0 throughout: CIE 1976 and CMC(2:1)
    // The observer chosen for the whole program (10 degrees, or what the quality-control
    // window's observer selector chose last): the main window's figures are computed under it,
    // whatever observer another window put in force for its own figures.
    int16_t ChosenObserver = Observer10;
    WeightingRecord ColourMatchingX, ColourMatchingY, ColourMatchingZ;
    WeightingRecord IlluminantPower;
    float WhitePointX = 0;  // Xn, Zn of the last successful ReflectanceToLab (Yn = 100)
    float WhitePointZ = 0;

    // True after a mode-1 load that found both observer tables and the illuminant.
    bool TablesLoaded = false;
    // Images of the weighting-table file keyed by its identity; dropped on every write.
    WeightingTableCache TableCache;
    bool UseTableCache = true;

    // The white sums of the loaded tables for the last pattern of points that took part in
    // ReflectanceToLab, formed once per table load and pattern. Whatever changes the four
    // tables (the loader, the setting scope) calls tablesChanged().
    struct WhiteSums {
        uint64_t tables = 0;    // TableGeneration they were formed under
        uint32_t pattern = 0;   // bit k: point k took part (0: none formed)
        float x = 0, y = 0, z = 0;
    };
    WhiteSums WhiteSumCache;
    uint64_t TableGeneration = 1;
    bool UseWhiteSumCache = true;

    // What the last successful mode-1 load put in force: the generation it left, the setting,
    // the version of the kept file image it came from (0: not from a kept image) and when the
    // file was last looked at. See keepOrLoadWeightingTables.
    struct LoadedTables {
        uint64_t generation = 0, imageVersion = 0;
        int16_t illuminant = 0, observer = 0;
        int64_t lookedNs = 0;  // steady clock
    };
    LoadedTables LastLoad;
    void tablesChanged() { ++TableGeneration; }

    void reset() { *this = Colorimetry{}; }
};

Colorimetry& colorimetry();

// D:\DOZI\ADMSZQ\CIExyz.zq on this host.
std::filesystem::path weightingTablePath();

// The access routine of the weighting-table file. Every call first turns CurrentIlluminant
// <= 0 into 6. A read never creates or extends the file; mode 2 creates it when missing and
// refuses record numbers outside 1..66 and a record holding a non-finite value. Returns false when the file cannot be used, a record
// is missing, or (mode 1) the tables are not loaded.
bool WeightingTableFile(int16_t mode, int32_t& n);
inline bool loadWeightingTables() {
    int32_t unused = 0;
    return WeightingTableFile(WeightingLoad, unused);
}

// For a search that lets window events through between its passes: leaves the tables in force
// (and TableGeneration) as they are when a load now would give the same tables, and otherwise
// loads them as loadWeightingTables does. The same: nothing loaded or changed the tables since
// the last load (TableGeneration), the illuminant (after the <= 0 rule) and observer are those
// loaded, they came from the kept file image and no write through WeightingTableFile dropped
// it since, and the file's identity is still that image's. The file is looked at at most every
// TableLookIntervalMs, so a change made by another program is seen within that time.
// Returns TablesLoaded.
inline constexpr int64_t TableLookIntervalMs = 100;
bool keepOrLoadWeightingTables();

// Turns a reflectance curve (percent at points 1..31) into colour coordinates under the
// loaded tables and sets WhitePointX / WhitePointZ. Writes nothing when the curve has 15 or
// fewer positive points, the tables are not loaded, or a white sum is not positive.
// Returns whether it wrote the outputs.
bool ReflectanceToLab(const Curve& curve, float& X, float& Y, float& Z, float& L, float& a, float& b,
                      float& C, float& h);
bool ReflectanceToLab(const Curve& curve, ColourCoordinates& out);
// L*, a*, b* alone, for a search that compares only a colour difference: exactly the values
// ReflectanceToLab gives, written (with the white point) exactly when it writes them, without
// forming the hue angle.
bool ReflectanceToLabOnly(const Curve& curve, float& L, float& a, float& b);

// C* and hue angle h (degrees, 57.3 per radian) of (a*, b*).
void ChromaHue(float a, float b, float& C, float& h);

// CIELAB of X, Y, Z against the white (Xn, 100, Zn) by the CIE 1976 rule (threshold
// 0.008856 on the single-precision ratio, 903.29 below it).
void XyzToLab(float X, float Y, float Z, float Xn, float Zn, float& L, float& a, float& b);

// Reflectance in percent from K/S at every point whose K/S is above 0; other points of `r`
// are left as they were.
void KsToReflectance(const KsCurve& ks, Curve& r);

// Keeps the colorimetric setting of a routine's caller: remembers CurrentIlluminant,
// CurrentObserver and the four loaded tables, and puts them back when it goes out of scope,
// on every exit path.
class ColorimetricSettingScope {
public:
    ColorimetricSettingScope();
    ~ColorimetricSettingScope();
    ColorimetricSettingScope(const ColorimetricSettingScope&) = delete;
    ColorimetricSettingScope& operator=(const ColorimetricSettingScope&) = delete;

    // Sets illuminant and observer and loads their tables; false when not loaded.
    bool use(int16_t illuminant, int16_t observer);

private:
    int16_t illuminant_, observer_;
    WeightingRecord x_, y_, z_, power_;
    bool loaded_;
};

}  // namespace tinctor::colour
