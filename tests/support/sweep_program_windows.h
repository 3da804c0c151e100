#pragma once
// What the program-wide sweeps read of any window: its stored boxes (the entry boxes a colourist
// types into), a value typed over what a box shows, the window's work (its workToFile(), or what
// its stored boxes show where it derives none), the controls whose caption files or drops the
// work, and the bytes of every file under the data root.
#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/unfiled_work_sweep.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/work_image.h"

namespace tinctor::testing {

// The entry boxes of `form` a colourist can type into now.
inline std::vector<ControlName> storedBoxesOf(const ui::Form& form) {
    std::vector<ControlName> boxes;
    for (const auto& [arrayName, array] : form.arrays())
        for (int index : array->indices()) {
            auto* box = dynamic_cast<ui::EntryBox*>(array->widget(index));
            if (box && detail::usable(box) && !box->isReadOnly()) boxes.push_back({arrayName, index});
        }
    return boxes;
}

inline ui::EntryBox* boxOf(const ui::Form& form, const ControlName& name) {
    return dynamic_cast<ui::EntryBox*>(form.control(name.first, name.second));
}

// Enters the box, puts `text` in it and leaves it, as a colourist typing over it does.
inline void typeInto(ui::EntryBox* box, const QString& text) {
    if (!box) return;
    if (box->onGotFocus) box->onGotFocus();
    box->setText(text);
    if (box->onLostFocus) box->onLostFocus();
    QCoreApplication::processEvents();
}

// A number when the whole text reads as one.
inline bool readsAsNumber(const QString& text, double* value = nullptr) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && value) *value = v;
    return ok && !text.trimmed().isEmpty();
}

// A value a colourist would type over what the box shows: a number one more, in the same
// places; a name with its last letter changed; "1" into an empty box.
inline QString typedOver(const QString& shown) {
    const QString t = shown.trimmed();
    double v = 0;
    if (t.isEmpty()) return QStringLiteral("1");
    if (readsAsNumber(t, &v)) {
        const int dot = t.indexOf('.');
        const int places = dot < 0 ? 0 : int(t.size()) - dot - 1;
        return QString::number(v + 1, 'f', places);
    }
    QString changed = t;
    changed[changed.size() - 1] = changed.back() == QChar('A') ? QChar('B') : QChar('A');
    return changed;
}

// The value a colourist types over what a box of `window` shows: as typedOver, but where the
// window takes only a value of its own kind into an empty box, one it takes.
inline QString typedOverIn(const std::string& window, const QString& shown) {
    // A code-set box takes only a dye code of the material lit: one of the first match's dyes.
    if (window == "COD999" && shown.trimmed().isEmpty()) return QStringLiteral("Red 3B");
    return typedOver(shown);
}

// What the window would file or hand over now: its workToFile(), or, where it derives none, the
// texts of its stored boxes. `fromBoxes` says which.
inline ui::WorkImage workOf(const ui::Form& form, const std::vector<ControlName>& boxes, bool* fromBoxes = nullptr) {
    ui::WorkImage image = form.workToFile();
    // The code sets' work names the set on show: with nothing unfiled, another set chosen changes
    // the names and loses nothing, so only what differs from the file counts there.
    if (form.formName() == "COD999" && !image.empty() && image == form.workOnFile()) {
        image = ui::WorkImage{};
        image.add("codes not saved", std::string("none"));
    }
    if (fromBoxes) *fromBoxes = image.empty();
    if (!image.empty()) return image;
    for (const ControlName& name : boxes)
        if (ui::EntryBox* box = boxOf(form, name)) image.add(controlText(name), box->text().toStdString());
    return image;
}

inline QString plainCaption(const QWidget* w) { return ui::caption(w).trimmed().toLower(); }

// A control whose caption says it files or hands over the work.
inline bool captionFiles(const QWidget* w) {
    static const std::set<QString> files = {
        QStringLiteral("save"), QStringLiteral("ok"), QStringLiteral("確認"), QStringLiteral("take"),
        QStringLiteral("存檔"), QStringLiteral("儲存"), QStringLiteral("存"), QStringLiteral("確定"), QStringLiteral("write"),
    };
    const QString c = plainCaption(w);
    return files.count(c) || c.startsWith(QStringLiteral("ok ")) || c.startsWith(QStringLiteral("save"));
}

// A control whose caption says it drops the work.
inline bool captionDrops(const QWidget* w) {
    static const std::set<QString> drops = {QStringLiteral("cls"), QStringLiteral("clear"), QStringLiteral("清除"),
                                            QStringLiteral("drop"), QStringLiteral("放棄")};
    return drops.count(plainCaption(w)) > 0;
}

// Drop controls whose caption is no drop word: the colour description's "0" beside the wanted
// depth is "no adjustment", the window's drop (its other "0" only sets the percent to 100).
inline std::vector<ControlName> dropsNamedOtherwise(const std::string& formName) {
    if (formName == "DCH3131") return {{"Command1", 23}};
    return {};
}

// The controls of `form` whose caption files, and those whose caption drops, the work.
inline void filersAndDroppers(const ui::Form& form, std::set<ControlName>& filers, std::set<ControlName>& droppers) {
    // The code sets: the lit block's number (set 1 at the opening) loads the set on show again
    // and drops the codes typed.
    if (form.formName() == "COD999") droppers.insert({"Label1", 0});
    for (const auto& [arrayName, array] : form.arrays())
        for (int index : array->indices()) {
            QWidget* w = array->widget(index);
            if (captionFiles(w)) filers.insert({arrayName, index});
            if (captionDrops(w)) droppers.insert({arrayName, index});
        }
    for (const ControlName& d : dropsNamedOtherwise(form.formName()))
        if (form.control(d.first, d.second)) droppers.insert(d);
    if (form.formName() == "print48") {
        // The button of the record on show (the one highlighted light blue) loads that record
        // again from the file and so drops what was measured, nudged or typed: the window's way
        // out that files nothing.
        for (int index : form.array("Label5").indices())
            if (ui::backColour(form.control("Label5", index)) == ui::qb(9)) droppers.insert({"Label5", index});
    }
}

// The files in which a window keeps its unfiled work itself (its workToFile() reads them, so the
// work already judges them): by the window, the lower-case file names.
inline const std::set<std::string>& workingFilesOf(const std::string& window) {
    static const std::map<std::string, std::set<std::string>> files = {
        // QC's batch list not filed yet: Cls empties it, and its workToFile() lists its batches.
        {"qc", {"qc0000.r41"}},
    };
    static const std::set<std::string> none;
    const auto found = files.find(window);
    return found == files.end() ? none : found->second;
}

// Every file under `root` (but the settings records) with a digest of its bytes: two texts differ when a byte of a file, or
// the set of files, differs. A file whose size and time of change are those of its last reading
// is not read again (the sweeps take this after every use).
inline std::string filesFingerprint(const std::filesystem::path& root) {
    struct Seen {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
        std::size_t digest = 0;
    };
    static std::map<std::string, Seen> seen;
    std::map<std::string, std::size_t> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The settings records (window places, the caption language, the choices in force) are
        // the program's, not a job's or a window's work.
        if (it->path().filename().string().rfind("zqqc", 0) == 0) continue;
        const std::string path = it->path().string();
        const std::uintmax_t size = it->file_size(ec);
        const auto changed = it->last_write_time(ec);
        auto found = seen.find(path);
        if (found == seen.end() || found->second.size != size || found->second.changed != changed) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            seen[path] = Seen{size, changed, std::hash<std::string>{}(bytes.str())};
        }
        files[path] = seen[path].digest;
    }
    std::string out;
    for (const auto& [path, digest] : files) out += path + "=" + std::to_string(digest) + "\n";
    return out;
}

// Files a window's use writes that hold none of its work (path parts). The correction window's
// material labels open that material's dye files (header and levels), made empty where none stood, and its "QC" opens
// the QC window, which keeps its own record of the curves it shows (judged in its own sweep).
inline std::vector<std::string> byProductsOf(const std::string& formName) {
    if (formName == "KSSKSS") return {"/vrl/vrla", "/vrl/vrlb", "/qc/qc0000.r41"};
    return {};
}

// filesFingerprint without the window's by-products and its working files.
inline std::string filesFingerprint(const std::filesystem::path& root, const std::string& formName) {
    std::vector<std::string> skip = byProductsOf(formName);
    for (const std::string& name : workingFilesOf(formName)) skip.push_back("/" + name + "=");
    std::istringstream in(filesFingerprint(root));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        bool byProduct = false;
        for (const std::string& part : skip) byProduct = byProduct || line.find(part) != std::string::npos;
        if (!byProduct) out += line + "\n";
    }
    return out;
}

// Which files differ between two fingerprints (for the table).
inline std::string filesThatDiffer(const std::string& before, const std::string& after) {
    auto lines = [](const std::string& s) {
        std::set<std::string> out;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);) out.insert(l);
        return out;
    };
    const auto a = lines(before), b = lines(after);
    std::string out;
    for (const std::string& l : b)
        if (!a.count(l)) out += (out.empty() ? "" : ", ") + l.substr(0, l.find('='));
    return out;
}

// What the typed-work sweep of one window leaves out, each control with why.
inline std::map<ControlName, std::string> sweepLeftOutOf(const std::string& /*window*/) { return {}; }

// The controls of a window whose use edits its work, as typing into a box does (a click that
// enters a value, a step button), each with what it edits. The sweep takes such a use as an edit
// only where the data shows one (unfiled_work_sweep.h: nothing unfiled reads as filed again).
inline std::map<ControlName, std::string> sweepEditorsOf(const std::string& window) {
    std::map<ControlName, std::string> out;
    if (window == "ZQdata") {
        // The header clicks put "D"/"A" and "%"/"g/l" into their boxes; the two labels step the
        // record's state and code: entries of the record, made by a click.
        out[{"Label1", 3}] = "enters D or A into its box, as typing does";
        out[{"Label1", 5}] = "enters % or g/l into its box, as typing does";
        out[{"Label20", 0}] = "steps the record's state 0, 1, 2: an entry by click";
        out[{"Label21", 0}] = "steps the first digit of the record's code: an entry by click";
    }
    if (window == "print48") {
        // "+" and "-" raise or lower a patch's working value by the step chosen: nudges of the
        // series the colourist asks for, which "save" files.
        for (int k = 3; k <= 50; ++k) out[{"Command1", k}] = "raises working patch " + std::to_string(k - 2) + " by the step";
        for (int k = 51; k <= 98; ++k) out[{"Command1", k}] = "lowers working patch " + std::to_string(k - 50) + " by the step";
    }
    if (window == "KS31ZQ") {
        // A wavelength's caption writes the quick value chosen into that wavelength's factor box,
        // as typing it does.
        for (int k = 0; k <= 30; ++k) out[{"Label1", k}] = "enters the quick value into factor box " + std::to_string(k);
    }
    return out;
}

// What a window's arranged state chooses beyond its typed boxes (the program's unfiled-work
// sweep calls it after typing, and again where a use left the window as arranged).
inline void sweepArrangeIn(ui::Form& form) {
    if (form.formName() == "KS31ZQ") {
        // Every activation chooses the quick value "1", which is each factor of a set never
        // saved: a wavelength caption would then type the stored factor back, which the data
        // cannot tell from a reload. With "0.01" chosen it enters a value of its own, so that a
        // caption reloading the stored factor reads as a loss.
        if (QWidget* quick = form.control("Label4", 0); detail::usable(quick)) click(quick);
    }
}

// Bytes under the data root that are no work of a window: in a file whose name `matches`, from
// byte `from` for `length` bytes (the whole file when `length` is npos).
struct SweepBytesNotWork {
    std::function<bool(const std::string&)> matches;
    std::size_t from = 0;
    std::size_t length = std::string::npos;
    // Where given, the whole file is no work only while its bytes pass this test.
    std::function<bool(const std::string& bytes)> onlyWhile{};
};

inline std::vector<SweepBytesNotWork> sweepBytesNotWorkOf(const std::string& window) {
    std::vector<SweepBytesNotWork> out;
    if (window == "zqma1") {
        // The request to the measuring program goes through the exchange file: no work is filed there.
        out.push_back({[](const std::string& f) { return f == "rrr41.rrr"; }});
        // The category phrase list, which the picker "Category" opens creates empty at its first reading.
        out.push_back({[](const std::string& f) { return f == "bbmm14.dat"; }});
        // Level records 1-24 of a material's level file (vrlb001-vrlb026; vrlb000 holds the
        // substrates) are the editor's working copy of the loaded dye's levels, which "Clear" drops.
        out.push_back({[](const std::string& f) {
                           return f.size() == 11 && f.rfind("vrlb", 0) == 0 && f.substr(7) == ".dat" &&
                                  f.substr(4, 3) >= "001" && f.substr(4, 3) <= "026";
                       },
                       0, 24 * 66});
    }
    if (window == "print48") {
        // The request to the measuring program goes through the exchange file: no work is filed there.
        out.push_back({[](const std::string& f) { return f == "rrr41.rrr"; }});
    }
    if (window == "CCSAAA") {
        // "Build library" rebuilds an index from the job archive, and every search rebuilds its
        // result list (and a build empties it): both are made again from the archive, and
        // nothing typed goes into either.
        out.push_back({[](const std::string& f) { return f == "ccsa1a.dat" || f == "ccsa2a.dat"; }});
        out.push_back({[](const std::string& f) { return f == "swps01.dat" || f == "swps02.dat"; }});
        // The phrase labels open the picker on the phrase list of their filter (11, 12, 13),
        // which its first reading brings into being with no phrase in it. A list holding a phrase
        // typed into the picker is work and counts.
        SweepBytesNotWork phrases{[](const std::string& f) {
            return f == "bbmm11.dat" || f == "bbmm12.dat" || f == "bbmm13.dat";
        }};
        phrases.onlyWhile = [](const std::string& bytes) { return bytes.find_first_not_of(' ') == std::string::npos; };
        out.push_back(phrases);
    }
    return out;
}

// filesFingerprint of `root` without the bytes that are no work of `window`.
inline std::string filesFingerprintFor(const std::filesystem::path& root, const std::string& window) {
    // Without the window's by-products and working files first, then the bytes that are not its work.
    const std::string all = filesFingerprint(root, window);
    const std::vector<SweepBytesNotWork> notWork = sweepBytesNotWorkOf(window);
    if (notWork.empty()) return all;
    std::string out;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        const std::filesystem::path path = line.substr(0, line.rfind('='));
        const std::string leaf = path.filename().string();
        bool whole = false;
        for (const SweepBytesNotWork& b : notWork) {
            if (!b.matches(leaf)) continue;
            if (b.onlyWhile) {
                std::ifstream file(path, std::ios::binary);
                std::ostringstream bytes;
                bytes << file.rdbuf();
                if (b.onlyWhile(bytes.str())) {
                    whole = true;
                    break;
                }
                continue;
            }
            if (b.from == 0 && b.length == std::string::npos) {
                whole = true;
                break;
            }
            std::ifstream file(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            std::string kept = bytes.str();
            if (b.from < kept.size()) kept.erase(b.from, b.length);
            line = path.string() + "=" + std::to_string(std::hash<std::string>{}(kept));
        }
        if (!whole) out += line + "\n";
    }
    return out;
}

}  // namespace tinctor::testing
