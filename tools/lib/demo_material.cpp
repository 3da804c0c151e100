/*
 * Turns a text description of dyes and a substrate into computed reflectance curves and stores
 * them as a material's records. The text is split into lines and fields, each line is checked by
 * the reader for its kind, and refused lines are collected as messages while the rest is kept. The
 * curves come from adding the dyes' absorption to that of the substrate, so a single dye and a
 * mixture share one calculation. Storing goes through the shared working state: the data root must
 * be set first, the substrate is handled before the dyes, and the summaries are computed last from
 * the stored levels.
 */
#include "tools/lib/demo_material.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

namespace {

// Cuts at each bar and keeps empty fields, so "dye||x" gives three fields with the middle one
// empty. The last field is pushed after the loop, which means the result has at least one element
// and the caller may read f[0] unchecked.
std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (c == '|') {
            fields.push_back(platform::trimmed(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    fields.push_back(platform::trimmed(current));
    return fields;
}

// Whitespace-separated numbers, all finite; false when any token is not a number.
bool parseNumbers(const std::string& text, std::vector<double>& out) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        std::size_t used = 0;
        double v = 0;
        try {
            v = std::stod(token, &used);
        } catch (...) {
            return false;
        }
        // std::stod stops at the first character it can't use and also accepts "inf" and "nan".
        // Comparing the used length refuses "1.5x", and the finite test refuses the other two.
        if (used != token.size() || !std::isfinite(v)) return false;
        out.push_back(v);
    }
    // Blank text also ends here with no numbers added, so callers check the count themselves.
    return true;
}

// Bands are separated by semicolons. One closing semicolon is harmless because getline yields no
// further part, but "a;;b" fails on its blank middle part. On failure, bands already read stay in
// the vector; the caller drops the whole dye.
bool parseBands(const std::string& text, std::vector<AbsorptionBand>& bands) {
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ';')) {
        std::vector<double> v;
        if (!parseNumbers(part, v) || v.size() != 3) return false;
        // The width must be above 0 because demoMixtureCurve divides by it.
        if (v[0] < 300 || v[0] > 800 || v[1] <= 0 || v[1] > 500 || v[2] < 0 || v[2] > 100) return false;
        bands.push_back({v[0], v[1], v[2]});
    }
    return !bands.empty();
}

// The reason a dye line is refused, empty when it is good.
std::string readDye(const std::vector<std::string>& f, DemoDye& dye) {
    if (f.size() != 7) return "a dye line has 7 fields";
    dye.name = f[1];
    // The length is measured on the encoded name, not on the string as read, since the two can
    // differ for characters outside ASCII.
    if (dye.name.empty() || platform::encodeCp950(dye.name).size() > engine::NameWidth) return "name empty or longer than 40";
    std::vector<double> price, levels, exponent;
    if (!parseNumbers(f[2], price) || price.size() != 1 || price[0] < 0) return "price";
    dye.price = static_cast<float>(price[0]);
    dye.description = f[3];
    if (!parseNumbers(f[4], levels) || levels.empty() || levels.size() > engine::LevelsPerDye) return "levels (1 to 24)";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Equal neighbours are refused too: "1 2 2" fails at the third value.
        if (levels[i] <= 0 || levels[i] > 100 || (i > 0 && levels[i] <= levels[i - 1])) return "levels must rise, 0 to 100 %";
        dye.levels.push_back(static_cast<float>(levels[i]));
    }
    if (!parseNumbers(f[5], exponent) || exponent.size() != 1 || exponent[0] < 0.5 || exponent[0] > 1.5) return "exponent (0.5 to 1.5)";
    dye.exponent = exponent[0];
    if (!parseBands(f[6], dye.bands)) return "bands (centre width height; ...)";
    return {};
}

// "name | name | name" of a triple, and its amounts when `withAmounts`.
std::string readTriple(const std::vector<std::string>& f, bool withAmounts, DemoDyeTriple& triple) {
    if (f.size() != (withAmounts ? 5u : 4u)) return withAmounts ? "a set line has 5 fields" : "a basis line has 4 fields";
    for (std::size_t k = 0; k < 3; ++k) {
        triple.dyes[k] = f[k + 1];
        if (triple.dyes[k].empty()) return "a dye name is empty";
    }
    if (!withAmounts) return {};
    std::vector<double> amounts;
    if (!parseNumbers(f[4], amounts) || amounts.size() != 3) return "three amounts";
    for (std::size_t k = 0; k < 3; ++k) {
        if (!(amounts[k] > 0) || amounts[k] > 100) return "amounts lie above 0, up to 100 %";
        triple.amounts[k] = static_cast<float>(amounts[k]);
    }
    return {};
}

std::string readDepthScale(const std::vector<std::string>& f, DemoDepthScale& scale) {
    if (f.size() != 4) return "a depth scale line has 4 fields";
    scale.dye = f[1];
    std::vector<double> first, ratio;
    if (!parseNumbers(f[2], first) || first.size() != 1 || !(first[0] > 0) || first[0] > 100) return "step 1 concentration";
    // Both bounds are excluded: a ratio of 1 would make all steps the same concentration.
    if (!parseNumbers(f[3], ratio) || ratio.size() != 1 || !(ratio[0] > 0.5) || !(ratio[0] < 1)) return "ratio (0.5 to 1)";
    scale.firstStep = static_cast<float>(first[0]);
    scale.ratio = static_cast<float>(ratio[0]);
    return {};
}

bool allBytesZero(const fs::path& file) { return needsInstall(file); }

// Kubelka-Munk: reflectance (fraction) of an opaque layer of K/S `ks`.
double reflectanceOf(double ks) { return 1 + ks - std::sqrt(ks * ks + 2 * ks); }

}  // namespace

DemoMaterial parseDemoMaterial(std::string_view text) {
    DemoMaterial m;
    bool haveSubstrate = false;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = platform::trimmed(line);
        // A carriage return left from a CRLF line end is cut, then the text is trimmed again for
        // blanks that stood before it.
        if (!t.empty() && t.back() == '\r') t = platform::trimmed(t.substr(0, t.size() - 1));
        if (t.empty() || t[0] == '#') continue;
        const auto f = splitFields(t);
        std::string problem;
        if (f[0] == "substrate") {
            std::vector<double> v;
            if (f.size() != 2 || !parseNumbers(f[1], v) || v.size() != 31) {
                problem = "a substrate has 31 values";
            } else {
                for (int i = 1; i <= 31; ++i) {
                    // Zero is refused because the K/S formula divides by the reflectance; 100 is
                    // allowed and gives a K/S of 0.
                    if (v[i - 1] <= 0 || v[i - 1] > 100) problem = "substrate values lie in 0 to 100 %";
                    m.substrate[i] = static_cast<float>(v[i - 1]);
                }
                // The curve is filled even when a value is bad, so this flag decides whether it
                // counts. A later line with 31 numbers replaces an earlier substrate, and if one
                // of them is out of range the substrate is blanked after the loop.
                haveSubstrate = problem.empty();
            }
        } else if (f[0] == "dye") {
            DemoDye dye;
            problem = readDye(f, dye);
            if (problem.empty() && m.dyes.size() >= static_cast<std::size_t>(engine::DyesPerMaterial))
                problem = "more than 420 dyes";
            // The position in this list becomes the dye's record number when the material is
            // written.
            if (problem.empty()) m.dyes.push_back(std::move(dye));
        } else if (f[0] == "depth scale") {
            DemoDepthScale scale;
            problem = readDepthScale(f, scale);
            if (problem.empty()) m.depthScale = scale;
        } else if (f[0] == "basis") {
            DemoDyeTriple basis;
            problem = readTriple(f, false, basis);
            if (problem.empty()) m.basis = basis;
        } else if (f[0] == "hue circle set") {
            DemoDyeTriple set;
            problem = readTriple(f, true, set);
            if (problem.empty()) m.calibrationSets.push_back(set);
        } else {
            problem = "unknown line";
        }
        if (!problem.empty()) m.problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    if (!haveSubstrate) m.substrate = colour::Curve{};
    // The depth scale, basis and sets name dyes of the material; one that names another is
    // refused as a whole.
    auto known = [&m](const std::string& name) { return findDemoDye(m, name) != nullptr; };
    // Names are checked only after the whole text is read, so a depth scale, basis or set may
    // stand above the dyes it names.
    if (m.depthScale && !known(m.depthScale->dye)) {
        m.problems.push_back("depth scale: no dye " + m.depthScale->dye);
        m.depthScale.reset();
    }
    if (m.basis && !std::all_of(m.basis->dyes.begin(), m.basis->dyes.end(), known)) {
        m.problems.push_back("basis: a dye is not in the material");
        m.basis.reset();
    }
    std::erase_if(m.calibrationSets, [&](const DemoDyeTriple& set) {
        if (std::all_of(set.dyes.begin(), set.dyes.end(), known)) return false;
        m.problems.push_back("hue circle set: a dye is not in the material");
        return true;
    });
    return m;
}

bool isUsable(const DemoMaterial& m) { return colour::isPresent(m.substrate) && !m.dyes.empty(); }

fs::path demoMaterialSource(const fs::path& dataDir) { return dataDir / "demo_material" / "dyes.txt"; }

colour::Curve demoLevelCurve(const DemoMaterial& m, const DemoDye& dye, float concentration) {
    return demoMixtureCurve(m, {{&dye, concentration}});
}

// Works point by point: substrate reflectance to K/S, plus each dye's bands, then back to percent.
// With a substrate of 80 %, K/S is 0.04 / 1.6 = 0.025; a dye adding 1 makes it 1.025, which
// returns about 26.4 %. An empty recipe gives the substrate back, apart from rounding.
colour::Curve demoMixtureCurve(const DemoMaterial& m, const std::vector<DemoDyeAmount>& recipe) {
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) {
        const double nm = colour::wavelengthOf(i);
        const double rho = m.substrate[i] / 100.0;
        double ks = (1 - rho) * (1 - rho) / (2 * rho);
        for (const DemoDyeAmount& part : recipe) {
            // Skips a dye that findDemoDye did not find, and amounts for which the power below
            // would be useless or not a number.
            if (part.dye == nullptr || !(part.amount > 0)) continue;
            // An amount of 1 stays 1 whatever the exponent, so a band's height is its K/S at 1 %.
            // With exponent 0.5, an amount of 4 counts as 2.
            const double amount = std::pow(static_cast<double>(part.amount), part.dye->exponent);
            for (const auto& band : part.dye->bands) {
                const double z = (nm - band.centre) / band.width;
                // Bell-shaped band: full height at the centre, about 0.61 of it one width away.
                ks += amount * band.height * std::exp(-0.5 * z * z);
            }
        }
        curve[i] = static_cast<float>(100.0 * reflectanceOf(ks));
    }
    return curve;
}

// The first match wins when names repeat. The pointer leads into the material's own dye list and
// is valid only while that list is unchanged.
const DemoDye* findDemoDye(const DemoMaterial& m, std::string_view name) {
    for (const DemoDye& dye : m.dyes)
        if (dye.name == name) return &dye;
    return nullptr;
}

bool materialIsEmpty(int16_t material) {
    const fs::path headers = engine::dyeHeaderPath(material);
    if (!allBytesZero(engine::dyeLevelPath(material))) return false;
    platform::RecordFile file(headers, engine::blankHeaderImage(), platform::RecordFile::Open::ReadOnly);
    // A header file that exists but can't be opened counts as not empty, so the material is not
    // written over; only an absent one counts as empty.
    if (!file.ok()) return !platform::RecordFile::exists(headers);
    std::vector<uint8_t> image(engine::DyeHeaderRecord::Size);
    for (int32_t d = 1; d <= file.count(); ++d) {
        file.read(d, image);
        if (!engine::headerName(image).empty()) return false;
    }
    return true;
}

InstallResult writeDemoMaterial(const DemoMaterial& demo, int16_t material) {
    auto& s = engine::shared();
    auto& db = engine::dyeDatabase();
    if (!isUsable(demo) || !platform::makeFolders(s.DataRoot + "\\vrl")) return InstallResult::Failed;

    // The substrate goes into record 1 of level file 000 unless a curve is stored there.
    int32_t record = 1;
    float value = 0;
    colour::Curve stored;
    {
        // The inner block ends the reader's life before the substrate is written.
        platform::RecordFile file(engine::substratePath(0), engine::blankLevelImage(),
                                  platform::RecordFile::Open::ReadOnly);
        std::vector<uint8_t> image(engine::DyeLevelRecord::Size);
        file.read(1, image);
        engine::DyeLevelRecord level;
        engine::decodeLevel(image, level);
        stored = level.reflectance;
    }
    bool ok = true;
    if (!colour::isPresent(stored)) {
        // SubstrateCurve is handed no curve, so it must be in the shared state before the call.
        s.SubstrateReflectance = demo.substrate;
        ok = engine::SubstrateCurve(engine::WriteRecord, record, value, 0);
    }

    // Comes after the substrate step, so a material that is kept may still have gained a
    // substrate.
    if (!materialIsEmpty(material)) return ok ? InstallResult::Kept : InstallResult::Failed;
    int16_t m = material;
    for (std::size_t i = 0; i < demo.dyes.size(); ++i) {
        const DemoDye& dye = demo.dyes[i];
        const auto d = static_cast<int32_t>(i + 1);
        for (std::size_t k = 0; k < dye.levels.size(); ++k) {
            // Dye 1 level 1 goes to record 25 and dye 2 level 3 to record 51, leaving records 1 to
            // 24 free of dye levels.
            int32_t levelRecord = d * engine::LevelsPerDye + static_cast<int32_t>(k + 1);
            colour::Curve curve = demoLevelCurve(demo, dye, dye.levels[k]);
            float concentration = dye.levels[k];
            // The call stands left of "&& ok" so that it still runs after an earlier failure; one
            // bad write is remembered without stopping the rest.
            ok = engine::DyeLevelFile(engine::WriteRecord, levelRecord, curve, concentration, m) && ok;
        }
        auto& h = db.DyeHeaderBuffer;
        // The buffer is shared and reused for each dye, so it is cleared to keep the previous
        // dye's fields out of this record.
        h.clear();
        h.name = dye.name;
        h.unitPrice = dye.price;
        h.description1 = dye.description;
        h.unit = "%";
        int32_t headerRecord = d;
        ok = engine::DyeHeaderFile(engine::WriteRecord, headerRecord, "", m) && ok;
    }
    // Level summaries, hue points and valid-level counts from the stored levels.
    record = 0;
    ok = engine::DyeHeaderFile(engine::RecomputeSummaries, record, "", m) && ok;
    return ok ? InstallResult::Installed : InstallResult::Failed;
}

bool installDemoMaterial(const fs::path& dataDir) {
    const fs::path source = demoMaterialSource(dataDir);
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "demo material: cannot read " << source.string() << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const DemoMaterial demo = parseDemoMaterial(text.str());
    // Refused lines are only reported; the install goes on with what remains, and
    // writeDemoMaterial decides whether that is enough.
    for (const auto& problem : demo.problems) std::cerr << source.string() << ": " << problem << "\n";

    auto& s = engine::shared();
    const std::string savedRoot = s.DataRoot;
    s.DataRoot = DefaultDataRoot;
    const InstallResult result = writeDemoMaterial(demo, 1);
    // Taken before the data root is restored, because the path depends on it.
    const fs::path target = engine::dyeHeaderPath(1);
    s.DataRoot = savedRoot;
    switch (result) {
        case InstallResult::Installed:
            std::cout << "installed demo material 1 (" << demo.dyes.size() << " dyes) in " << target.string() << "\n";
            return true;
        // Keeping an occupied material counts as success, so the step can be run again.
        case InstallResult::Kept: std::cout << "kept " << target.string() << "\n"; return true;
        case InstallResult::Failed: std::cerr << "demo material not installed in " << target.string() << "\n"; return false;
    }
    return false;
}

}  // namespace tinctor::tools
