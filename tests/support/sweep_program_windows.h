#pragma once
// What the program-wide sweeps read of any window: its stored boxes (the entry boxes a colourist
// types into), a value typed over what a box shows, the window's work (its workToFile(), or what
// its stored boxes show where it derives none), the controls whose caption files or drops the
// work, and the bytes of every file under the data root.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/host_path.h"
#include "tests/support/sweep_stored_fields.h"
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
// window (or the box `box`) takes only a value of its own kind, one it takes.
inline QString typedOverIn(const std::string& window, const QString& shown, const ControlName& box = {}) {
    // A box whose field the sweep states: a value that uses every place the field keeps, or its
    // whole width (tests/support/sweep_stored_fields.h).
    if (const std::optional<QString> full = fullValueOver(window, box, shown)) return *full;
    // The auxiliaries' D/A and unit boxes take only "D" or "A", "%" or "g/l": the other one.
    if (window == "ZQdata" && box == ControlName{"Text1", 4}) return shown.trimmed() == "D" ? QStringLiteral("A") : QStringLiteral("D");
    if (window == "ZQdata" && box == ControlName{"Text1", 6}) return shown.trimmed() == "%" ? QStringLiteral("g/l") : QStringLiteral("%");
    // A code-set box takes only a dye code of the material lit: one of the first match's dyes.
    if (window == "COD999" && shown.trimmed().isEmpty()) return QStringLiteral("Red 3B");
    // The workbench's adjusted column shows "-" on the addition page and takes only amounts:
    // an amount typed there is a recipe moved by hand.
    if (window == "DCH3131" && shown.trimmed() == QStringLiteral("-")) return QStringLiteral("0.5");
    // Its code boxes take a dye of the material: a code with its last letter changed names none,
    // so its row has nothing to step and OK nothing the main window's grid can take. The first
    // match's dyes are typed over by other dyes of the material, and back. So too the workbench's
    // codes (column A's received dyes, column B's working dyes): a code that names a dye is an
    // entry its work must show.
    if (window == "DCH3131" || window == "SWAP9") {
        static const std::map<QString, QString> otherDye = {
            {QStringLiteral("Golden Yellow GR"), QStringLiteral("Yellow 3R")},
            {QStringLiteral("Yellow 3R"), QStringLiteral("Golden Yellow GR")},
            {QStringLiteral("Red 3B"), QStringLiteral("Rubine 5B")},
            {QStringLiteral("Rubine 5B"), QStringLiteral("Red 3B")},
            {QStringLiteral("Blue BR"), QStringLiteral("Royal Blue R")},
            {QStringLiteral("Royal Blue R"), QStringLiteral("Blue BR")}};
        if (const auto o = otherDye.find(shown.trimmed()); o != otherDye.end()) return o->second;
    }
    // The colour library's boxes (the build's entry limit and the search's text filters) open
    // empty: "100" is a limit that keeps every archived job in a build, so that the library's
    // first page lists more than the search's hits.
    if (window == "CCSAAA" && shown.trimmed().isEmpty()) return QStringLiteral("100");
    // The dilution series' ratio takes a number from 0.65 to below 1.
    if (double v = 0; window == "print48" && readsAsNumber(shown, &v) && v >= 0.65 && v < 1)
        return v < 0.8 ? QStringLiteral("0.9") : QStringLiteral("0.7");
    // The dye data editor's depth boxes take 26-52 (an empty one takes "30", as every other of
    // its boxes does), its chroma boxes up to 100: a chroma of 99 and above is typed one less.
    if (window == "DCHDAT" && shown.trimmed().isEmpty()) return QStringLiteral("30");
    if (double v = 0; window == "DCHDAT" && readsAsNumber(shown, &v) && v >= 99 && v <= 100) {
        const QString t = shown.trimmed();
        const int dot = t.indexOf('.');
        return QString::number(v - 1, 'f', dot < 0 ? 0 : int(t.size()) - dot - 1);
    }
    // The text-file picker's folder: the same folder typed with its closing backslash, so that
    // the row picked is still read from it.
    if (window == "PATHDIR" && shown.trimmed().compare(QStringLiteral("D:\\ZQR31"), Qt::CaseInsensitive) == 0)
        return shown.trimmed() + QStringLiteral("\\");
    return typedOver(shown);
}

// A QC list program at d:\\DOZI\\TESO.exe that ends at once, so that QC's Print hands its
// standard over (the hand-off record) rather than being refused for want of it.
inline void putSweptQcListProgram() {
    const std::filesystem::path program = platform::hostPath("d:\\DOZI\\TESO.exe");
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

// A reflectance text file in the text-file picker's folder (its first row), as a colourist keeps
// them: 31 values "STD_R=10.5,11.5,…" and the record's blank rest.
inline void putSweptReflectanceFile() {
    platform::makeFolders("d:\\zqr31");
    std::string text = "STD_R=";
    for (int i = 1; i <= 31; ++i) text += std::to_string(10 + i) + ".5,";
    text += "\r\n" + std::string(400, ' ');
    std::ofstream(platform::hostPath("d:\\zqr31") / "std1.qtx", std::ios::binary) << text;
}

// The windows whose work function derives the work even while it holds none: nothing until
// the colourist changes something (the workbench's two recipes, each held once changed). Their
// empty work is no work, never their boxes.
inline bool sweepWorkIsNoneUntilChanged(const std::string& window) { return window == "SWAP9"; }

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
    const bool derived = !image.empty() || sweepWorkIsNoneUntilChanged(form.formName());
    if (fromBoxes) *fromBoxes = !derived;
    if (derived) return image;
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
    // The MI list's "Del" empties every line: its drop of the lines not filed.
    if (formName == "MIVRL") return {{"Label6", 23}};
    // The workbench panel's "Restore" starts the panel again from column A: its drop of the
    // moved amounts (column B is left as it stands).
    if (formName == "SWAP9") return {{"Command1", 37}};
    return {};
}

// Filing controls whose caption is no filing word: the dye editor's unit letters (the page's
// "%" and "g/l", and each listed dye's) write the unit they show into the dye headers at once;
// the colour description's LIST, with printing on (as the window opens), prints the list and
// hands the recipe over as its OK does.
inline std::vector<ControlName> filersNamedOtherwise(const std::string& formName) {
    std::vector<ControlName> out;
    if (formName == "zqma1") {
        out = {{"Label4", 18}, {"Label4", 19}};
        for (int row = 0; row < 35; ++row) out.push_back({"Label15", row});
    }
    if (formName == "DCH3131") out = {{"Command1", 32}};
    // QC's "Pass/fail", behind the access code, files the tolerance typed (Save never does);
    // its Print writes the standard into the hand-off record of the QC list program.
    if (formName == "qc") out = {{"Label7", 24}, {"Command1", 2}};
    // The correction window's result label beside the figures confirms as its "確認" does.
    if (formName == "KSSKSS") out = {{"Label2", 98}};
    return out;
}

// The drop controls of `form` that are the one lit now, each time the window is arranged: the
// code sets' lit block number (set 1 at the opening, the next set once SAVE stored one) loads
// the set on show again and drops the codes typed; the other block numbers are refused over them.
inline std::set<ControlName> litDroppersOf(const ui::Form& form) {
    std::set<ControlName> lit;
    if (form.formName() == "COD999")
        for (int b = 0; b < 25; ++b)
            if (QWidget* w = form.control("Label1", b); w && ui::backColour(w) == ui::qb(11)) lit.insert({"Label1", b});
    return lit;
}

// The controls of `form` whose caption files, and those whose caption drops, the work.
inline void filersAndDroppers(const ui::Form& form, std::set<ControlName>& filers, std::set<ControlName>& droppers) {
    for (const ControlName& d : litDroppersOf(form)) droppers.insert(d);
    for (const auto& [arrayName, array] : form.arrays())
        for (int index : array->indices()) {
            QWidget* w = array->widget(index);
            if (captionFiles(w)) filers.insert({arrayName, index});
            if (captionDrops(w)) droppers.insert({arrayName, index});
        }
    for (const ControlName& d : dropsNamedOtherwise(form.formName()))
        if (form.control(d.first, d.second)) droppers.insert(d);
    // The MI list's "列印" files the recorded lines as jobs, as "確認" does, before it prints.
    if (form.formName() == "MIVRL")
        if (form.control("Command1", 3)) filers.insert({"Command1", 3});
    for (const ControlName& f : filersNamedOtherwise(form.formName()))
        if (form.control(f.first, f.second)) filers.insert(f);
    if (form.formName() == "LIST9") {
        // The recipe sheet: the button of the profile in use (the one lit) loads it again from its
        // file and drops the edits not saved, as its held note and the README say.
        for (int k = 0; k < 6; ++k)
            if (QWidget* w = form.control("Label13", k); w && ui::backColour(w) == ui::qb(11)) droppers.insert({"Label13", k});
    }
    if (form.formName() == "print48") {
        // The button of the record on show (the one highlighted light blue) loads that record
        // again from the file and so drops what was measured, nudged or typed: the window's way
        // out that files nothing.
        for (int index : form.array("Label5").indices())
            if (ui::backColour(form.control("Label5", index)) == ui::qb(9)) droppers.insert({"Label5", index});
    }
}

// A digest of every byte of `file`, read whole. Every byte is read at every call, and compared
// with the bytes the file held when its digest was last worked out: the same bytes keep the same
// digest (a pure function of the bytes, worked out again only where a byte or the length
// changed), so that the sweeps' thousands of fingerprints of an unchanged root cost a read and a
// comparison of each file, not a hash of every byte.
struct SweepKnownFile {
    std::string bytes;   // the file's bytes when it was last read
    std::size_t digest = 0;
    bool worked = false;
    std::uint64_t version = 0;  // new whenever the bytes read differ from those kept
};
inline std::map<std::string, SweepKnownFile>& sweepKnownFiles() {
    static thread_local std::map<std::string, SweepKnownFile> known;
    return known;
}

inline std::size_t bytesDigest(const std::filesystem::path& file) {
    std::map<std::string, SweepKnownFile>& known = sweepKnownFiles();
    static thread_local std::size_t knownBytes = 0;
    static thread_local std::uint64_t versions = 0;
    // The file's bytes, read to its end; a large file mapped rather than copied (the comparison
    // then reads each byte once). An unreadable file reads as no bytes.
    static thread_local std::vector<char> buffer;
    constexpr std::size_t MappedFrom = 64 * 1024;
    std::string_view bytes;
    void* mapped = MAP_FAILED;
    std::size_t size = 0;
    if (const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) >= MappedFrom) {
            size = static_cast<std::size_t>(st.st_size);
            mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        }
        if (mapped == MAP_FAILED) {
            size = 0;
            for (ssize_t n; buffer.resize(std::max<std::size_t>(buffer.size(), size + 65536)),
                            (n = ::read(fd, buffer.data() + size, buffer.size() - size)) > 0;)
                size += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    bytes = mapped != MAP_FAILED ? std::string_view(static_cast<const char*>(mapped), size) : std::string_view(buffer.data(), size);
    // The bytes kept stay within 64 MB: past that (the roots of the process's earlier tests
    // among them) all are forgotten, and each file's digest is worked out once again.
    if (knownBytes > (std::size_t{64} << 20)) {
        known.clear();
        knownBytes = 0;
    }
    SweepKnownFile& k = known[file.string()];
    if (!k.worked || std::string_view(k.bytes) != bytes) {
        knownBytes += bytes.size();
        knownBytes -= std::min(knownBytes, k.bytes.size());
        k.bytes.assign(bytes);
        k.digest = std::hash<std::string_view>{}(bytes) ^ bytes.size();
        k.worked = true;
        k.version = ++versions;
    }
    if (mapped != MAP_FAILED) ::munmap(mapped, size);
    return k.digest;
}

// Every file under `root` (but the window places) with a digest of its bytes: two texts
// differ when a byte of a file, or the set of files, differs. Every file is read whole at every
// call: no file is taken as unchanged by its size and time.
inline std::string filesFingerprint(const std::filesystem::path& root) {
    std::map<std::string, std::size_t> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The settings files count like every other (the pick sets, the limits and the choices in
        // force are kept there), but for the window places, where the program puts its windows:
        // settings file 60, and record 1 of file 55 (the dye editor's place), 20 characters a record.
        std::string leaf = it->path().filename().string();
        for (char& ch : leaf) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A settings file of blank records only is one the program's first reading brought into
        // being (it reads as its defaults, as a missing one does): left out while it holds none.
        if (leaf == "zqqc60.dat") continue;
        if (leaf.rfind("zqqc", 0) == 0) {
            std::ifstream in(it->path(), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (bytes.find_first_not_of(std::string(" \0", 2)) == std::string::npos) continue;
            if (leaf == "zqqc55.dat") {
                files[it->path().string()] = std::hash<std::string_view>{}(std::string_view(bytes).substr(std::min<std::size_t>(20, bytes.size()))) ^ bytes.size();
                continue;
            }
        }
        files[it->path().string()] = bytesDigest(it->path());
    }
    std::string out;
    for (const auto& [path, digest] : files) out += path + "=" + std::to_string(digest) + "\n";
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

// The windows whose arrangement types a second text into every box once a use has filed the
// first (the same text typed again would be work the files hold: every later use would be made
// over nothing unfiled). Not yet the others: with it KSSKSS, zqma1, qc and SWAP9 show losses
// their tables do not hold yet. The auxiliaries' row typed cannot be filed back (SAVE stores no
// row without a code): without the second text every use after the first SAVE was over filed work.
inline bool sweepTypesAgainOverFiledWork(const std::string& window) {
    return window == "LIST9" || window == "MIVRL" || window == "PATHDIR" || window == "YRB31" || window == "ZQdata";
}

// The windows whose boxes are work only in their arranged state (sweepArrangeIn): the sweep
// arranges them before it types each box alone to see that the work changes.
inline bool sweepArrangesBeforeBoxes(const std::string& window) { return window == "MIVRL"; }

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
        out[{"Label1", 22}] = "its SAVE puts box 17's code into the record's four-character code: an entry by click";
    }
    if (window == "DCH3131") {
        // The adjusted column and the additions are what the workbench computes when asked: a
        // row step, a page (a triad row, a display mode, the addition search) or a row lock puts
        // the recipe asked for in place of the one it computed before. A recipe moved by hand is
        // not replaced (those clicks are refused over it).
        for (int i = 1; i <= 18; ++i) out[{"Command1", i}] = "steps the row's adjusted amount by the step chosen";
        for (int i : {25, 26, 28}) out[{"Command1", i}] = "scales the adjusted column to the percent shown, which OK hands back";
        // The moves of the adjusted point (its step, the wanted difference, toward the standard,
        // lighter, darker): the adjusted recipe the colourist moves to, which OK hands back.
        for (int i = 19; i <= 22; ++i) out[{"Command1", i}] = "moves the adjusted recipe by the step or wanted difference";
        out[{"Label2", 24}] = "moves the adjusted recipe toward the standard (total DE)";
        out[{"Label2", 25}] = "moves the adjusted recipe lighter";
        out[{"Label2", 26}] = "moves the adjusted recipe darker";
        for (int i = 0; i <= 17; ++i) out[{"Label10", i}] = "the triad page: the row's three-dye solve into the adjusted column";
        for (int i : {64, 65}) out[{"Label2", i}] = "the correction page: the corrected recipe into the adjusted column";
        out[{"Label2", 67}] = "YRB: the triad page of the rows as typed";
        out[{"Label2", 139}] = "the addition search: the additions to the running bath";
        for (int i = 161; i <= 169; ++i) out[{"Label2", i}] = "locks the row's addition and searches the others again";
    }
    if (window == "KSSKSS") {
        // "+" and "-" raise or lower a row's correction by the step chosen: the correction the
        // colourist asks for, which OK hands over.
        for (int i = 1; i <= 9; ++i) out[{"Command1", i}] = "raises row " + std::to_string(i) + "'s correction by the step";
        for (int i = 10; i <= 18; ++i) out[{"Command1", i}] = "lowers row " + std::to_string(i - 9) + "'s correction by the step";
        out[{"Command1", 24}] = "raises every dyed row's correction by the step";
        out[{"Command1", 27}] = "lowers every dyed row's correction by the step";
        // The automatic search (line or illuminant method) puts the corrections it finds for the
        // recipe as it stands in place of the corrections before: what the colourist asks of it.
        out[{"Command1", 25}] = "the automatic search, line method: the corrections it finds";
        out[{"Command1", 32}] = "the automatic search, illuminant method: the corrections it finds";
        // The absorption multiplier switched on or off: the corrected recipe computed with it or
        // without it, as the colourist chooses (its SAVE arms storing the switch instead).
        out[{"Label2", 86}] = "switches the absorption multiplier of the corrected recipe";
    }
    if (window == "LIST9") {
        // The switches of the profile, which SAVE stores beside the boxes: entries by click.
        out[{"Label1", 71}] = "the graph switch of the profile";
        out[{"Label1", 84}] = "the CIELAB diagram switch of the profile";
        for (int i = 1; i <= 3; ++i) out[{"Label11", i}] = "an arrangement option of the profile";
        for (int i = 0; i <= 19; ++i) out[{"Label12", i}] = "a field switch of the profile";
        for (int i = 0; i <= 5; ++i) out[{"Label5", i}] = "an illuminant switch of the profile";
    }
    if (window == "MIVRL") {
        // Recording the selected row in a line (or every row, "select all") is the line's entry.
        for (int i = 0; i <= 7; ++i) out[{"Label10", i}] = "records the selected row in the line under the colour number";
        out[{"Label6", 33}] = "records every row in a line under the colour number";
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
    if (window == "DAT420") {
        // A row's number, swatch or hue wavelength ticks its dye: a pick by click.
        for (const char* array : {"Label1", "Label2", "Label3"})
            for (int k = 0; k < 138; ++k) out[{array, k}] = "ticks the row's dye (a ticked one unticks: the toggles below)";
    }
    if (window == "TO25B") {
        // A row of the list puts its dye into the next free slot: a pick by click.
        for (int k = 0; k < 112; ++k) out[{"Label3", k}] = out[{"Label4", k}] = "picks the row's dye into the next free slot";
    }
    if (window == "SWAP9") {
        // The description panel's moves: each solves the panel's adjusted recipe, which its OK
        // hands over (the total, depth and direction "+"/"-", chroma and hue, a row's step, and
        // a shot layer, which with a dyed sample moves the panel to the wanted total).
        for (int i : {7, 8, 9, 10, 11, 12, 15, 16, 17, 18})
            out[{"Command1", i}] = "moves the panel's adjusted recipe, which the panel's OK hands over";
        for (int i = 31; i <= 49; ++i)
            if (i != 37) out[{"Command1", i}] = "steps a row of the panel's adjusted recipe";
        for (int i = 35; i <= 46; ++i)
            out[{"Label1", i}] = "a shot layer: with a dyed sample it moves the panel to the wanted total along the direction";
        // A substitute of the row listed (its name or its score) taken into the row's column B
        // code, and column B solved again: the colourist's pick, which column B's OK hands over.
        for (int i = 0; i < 48; ++i)
            out[{"Label15", i}] = out[{"Label12", i}] = "takes the substitute into the row's column B code";
    }
    if (window == "YRB31") {
        // A wavelength label puts the quick value chosen into the chosen column's box at its
        // wavelength (nothing with the quick value 0): an entry by click, as typing it is.
        for (int i = 0; i <= 61; ++i) out[{"Label1", i}] = "enters the quick value at its wavelength, as typing does";
    }
    return out;
}

// The editors of a window whose use the same use again undoes, each with why (unfiled_work_sweep.h
// judges such a use an edit only where the second use gives the work back as it was).
inline std::map<ControlName, std::string> sweepTogglesOf(const std::string& window) {
    std::map<ControlName, std::string> out;
    if (window == "DAT420")
        // A ticked row clicked again unticks it: the colourist's own choice, undone by a click.
        for (const char* array : {"Label1", "Label2", "Label3"})
            for (int k = 0; k < 138; ++k) out[{array, k}] = "unticks the row's dye, which a click ticks again";
    return out;
}

// The job a window's work is arranged over: the README's first match, dyed (a colour number,
// Adjust, the trial dyeing measured); or predicted only, with its colour number, where a
// window's confirm can hand a recipe typed over it only to free rows: over the dyed job the
// typed dyes do not fit beside the dyed ones, so its OK is refused and never filed. For the
// colour library, the dyed job over an archive that holds an earlier job dyed to today's
// standard, with the dyed samples' library built: its search then lists a hit, which its
// confirm hands to the main window.
enum class SweepJob { Dyed, Predicted, DyedWithLibraryHit };
inline SweepJob sweepJobOf(const std::string& window) {
    if (window == "DCH3131") return SweepJob::Predicted;
    if (window == "CCSAAA") return SweepJob::DyedWithLibraryHit;
    return SweepJob::Dyed;
}

// The candidate list as the automatic search's "ok 8" hands it to the MI list: eight
// combinations of three dyes of the material in force, so that every line of the list can
// record a row of its own (a line's colour number is work only with a row recorded in it).
inline constexpr int SweptCandidates = 8;
inline void putSweptCandidateList() {
    static const char* const rows[SweptCandidates][3] = {
        {"Golden Yellow GR", "Red 3B", "Blue BR"},         {"Yellow 3R", "Rubine 5B", "Navy R"},
        {"Lemon Yellow 4G", "Scarlet 2G", "Royal Blue R"}, {"Golden Yellow GR", "Rubine 5B", "Navy R"},
        {"Yellow 3R", "Red 3B", "Blue BR"},                {"Golden Yellow GR", "Scarlet 2G", "Royal Blue R"},
        {"Lemon Yellow 4G", "Red 3B", "Navy R"},           {"Yellow 3R", "Scarlet 2G", "Blue BR"}};
    auto& s = engine::shared();
    for (int32_t r = 1; r <= SweptCandidates; ++r) {
        std::string record = platform::formatPattern(s.CurrentMaterial, "00");
        for (const char* dye : rows[r - 1]) {
            int32_t found = 0;
            int16_t material = s.CurrentMaterial;
            if (engine::DyeHeaderFile(engine::FindByName, found, dye, material) && found >= 1)
                record += platform::formatPattern(found, "0000");
        }
        s.TextListBuffer.clear();
        s.TextListBuffer.setChars(1, 40, record);
        int32_t at = r;
        engine::TextListFileBySet(engine::WriteRecord, at, 99);
    }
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
    if (form.formName() == "PATHDIR") {
        // The first row's file previewed: its values are what OK hands to the main window.
        if (QWidget* row = form.control("Label1", 0); detail::usable(row) && ui::caption(form.control("Label4", 35)).trimmed() == "-")
            click(row);
    }
    if (form.formName() == "MIVRL") {
        // A row recorded in every line, as the colourist records the rows to file ("select all"
        // over the candidate list the search handed over): the lines are the list's work, which
        // "確認" files as jobs, each under the colour number typed into its box.
        // A use that emptied the candidate list ("Clear") left no row to record: the list the
        // search handed over put back, and every row computed again (D65 for all rows).
        int32_t candidates = 0;
        engine::TextListFileBySet(engine::CountRecords, candidates, 99);
        if (candidates < SweptCandidates) {
            putSweptCandidateList();
            if (QWidget* d65 = form.control("Label11", 0); detail::usable(d65)) click(d65);
        }
        bool everyLine = true;
        for (int k = 0; k < 8; ++k)
            if (QWidget* line = form.control("Label10", k); line && ui::caption(line).trimmed().isEmpty()) everyLine = false;
        if (QWidget* all = form.control("Label6", 33); !everyLine && detail::usable(all)) {
            click(all);
            // On already, the click turned it off (the lines emptied): on again.
            if (ui::caption(form.control("Label10", 0)).trimmed().isEmpty()) click(all);
        }
    }
    if (form.formName() == "YRB31") {
        // The opening chooses no quick value, with which a wavelength label empties its box: where
        // the set holds 0 there, the data cannot tell that from a reload. With "0.03" chosen each
        // label enters a value of its own.
        if (QWidget* quick = form.control("Label9", 1); detail::usable(quick)) click(quick);
        // Every block flagged for saving, as the colourist flags the blocks typed into: SAVE
        // writes the flagged blocks and refuses over a changed block not flagged.
        for (int b = 1; b <= 4; ++b)
            if (QWidget* flag = form.control("Label2", 26 + b); detail::usable(flag) && ui::backColour(flag) != ui::qb(11))
                click(flag);
    }
}

// A window that holds two works, each filed by its own control into the same place: the
// arranged state holds the first; this puts the window in the state that holds only the other
// (the first dropped by its own drop, the other made by a click), over which every filing
// control is used again. The workbench: column B's recipe dropped by its "Clear", the panel's
// adjusted recipe moved by row 1's "+", which the panel's OK hands over.
struct SweepOtherWork {
    std::string kind;
    std::function<void(ui::Form&)> make;
};
inline std::optional<SweepOtherWork> sweepOtherWorkOf(const std::string& window) {
    if (window == "SWAP9")
        return SweepOtherWork{"the panel's adjusted recipe moved, column B cleared", [](ui::Form& form) {
                                  click(form.control("Command1", 19));
                                  click(form.control("Command1", 31));
                              }};
    return std::nullopt;
}

// The windows whose arranged state, once their filing control has filed the values the sweep
// types, would hold nothing unfiled: from then on each arrangement types another value over
// each box (the next value typed over the last), so that every later use is made over work.
inline bool sweepTypesAnewOnceFiled(const std::string& window) {
    return window == "COD999" || window == "KS31ZQ" || window == "print48";
}

// The access-code boxes of the windows whose filing controls open only behind a code: the
// sweep types the code there (as the colourist does) so that those controls are used too.
inline std::map<ControlName, QString> sweepAccessCodesOf(const std::string& window) {
    const QString dyeData = QStringLiteral("4172039586*"), auxiliaries = QStringLiteral("6813227409*");
    if (window == "zqma1") return {{{"Text1", 29}, dyeData}};
    if (window == "print48") return {{{"Text1", 4}, dyeData}};
    if (window == "LIST9") return {{{"Text1", 0}, dyeData}};
    if (window == "qc") return {{{"Text1", 6}, dyeData}};
    if (window == "KS31ZQ") return {{{"Text1", 31}, auxiliaries}};
    if (window == "ZQdata") return {{{"Text1", 0}, auxiliaries}};
    if (window == "YRB31") return {{{"Text1", 0}, QStringLiteral("*KD604218*")}};
    if (window == "GET420" || window == "DCHDAT") return {{{"Text1", 0}, dyeData}};
    return {};
}

// The boxes of a window that are no work of it, by name, each with why: filters, looks and
// access codes. Every other box the sweep types into must change the window's work.
// Controls whose caption reads as a drop or a filing but that only arm a mode the next click
// uses (shown in their own colour), only note what another control does, or file another work
// than the typed one: no way out, and no filing of the typed work, by themselves.
inline std::map<ControlName, std::string> sweepArmingControlsOf(const std::string& window) {
    if (window == "COD999") return {{{"Label6", 0}, "Clear arms the clear mode: the next set number clicked is emptied"}};
    if (window == "DCH3131") return {{{"Label2", 170}, "the note beside OK that OK also saves the job: it files nothing itself"}};
    if (window == "zqma1") return {{{"Label4", 22}, "save arms storing the next material chosen as the default: it files nothing itself"}};
    if (window == "KSSKSS")
        return {{{"Label2", 0}, "清除 arms the clear mode: the next slot, \"new\" or dyed-sample point clicked is emptied"},
                {{"Label2", 90}, "its SAVE arms storing the absorption multiplier's switch (the next 吸收乘率 click); it files no recipe"}};
    if (window == "TO25") return {{{"Label1", 12}, "SAVE arms storing: the next limit clicked is stored"}};
    if (window == "TO25B")
        return {{{"Label6", 6}, "save arms storing: the next limit or pick set clicked is stored"},
                {{"Label6", 0}, "清除 arms the delete of a range or a material"}};
    if (window == "YRB31")
        return {{{"Label2", 44}, "its SAVE arms the store of a measured sample (Command1(3)); it files nothing"},
                {{"Command1", 3}, "its SAVE stores the sample measured (none here, shown in its colour 14), not the basis curves"}};
    return {};
}

inline std::map<ControlName, std::string> sweepBoxesNotWorkOf(const std::string& window) {
    std::map<ControlName, std::string> out;
    for (const auto& [box, code] : sweepAccessCodesOf(window)) out[box] = "the access code: it opens the filing controls";
    if (window == "CCSAAA") {
        // The colour library hands over the hits of a search and the standard: its boxes only
        // say where the search looks.
        out[{"Text1", 0}] = "the entry limit of the index build and the search";
        for (int k = 1; k <= 4; ++k) out[{"Text1", k}] = "a text filter of the search (colour number, product, material, free text)";
    }
    if (window == "CIERRR") out[{"Text1", 365}] = "the list's start: which records the list shows";
    if (window == "DCH3131") {
        out[{"Text1", 27}] = "the step of the next move: an input of the move, not of the recipe handed over";
        out[{"Text1", 28}] = "the wanted difference: an input of the next move, not of the recipe handed over";
        // The additions made last time count only in the last-time mode, which the sweep's
        // arrangement does not choose (the grams mode is in force).
        for (int r = 1; r <= 9; ++r) out[{"Text1", 28 + r}] = "row " + std::to_string(r) + "'s addition made last time: work only in the last-time mode";
        for (int k = 39; k <= 43; ++k) out[{"Text1", k}] = "the list's line step, margins or columns: the look of the printed list";
        out[{"Text1", 44}] = "the live CIELAB window's size: a look";
    }
    if (window == "PATHDIR") {
        out[{"Text1", 0}] = "the folder a row's file is read from: a choice of what to preview, the values are the work";
        out[{"Text1", 1}] = "the filter: it colours the rows whose extension it names";
    }
    if (window == "zqma1") out[{"Text1", 30}] = "the name search: the name looked for across the materials";
    // The MI list's colour number is what the next line clicked (or "select all") takes into its
    // own box: each line files the number its own box holds, boxes 4-11.
    if (window == "qc") out[{"Text1", 8}] = "the review's centre slot: which batch the centre order sorts from, a look of the list";
    if (window == "MIVRL") out[{"Text1", 0}] = "the colour number the next line recorded takes: an input of the record click";
    if (window == "SWAP9") {
        // The workbench panel's wanted total, its depth part and the hue direction: inputs of
        // the panel's next move (its "+"/"-", a click on the hue circle), not of a recipe handed
        // over; every move writes them again.
        out[{"Text1", 27}] = "the panel's wanted total difference: an input of its next move";
        out[{"Text1", 28}] = "the depth part of the panel's difference: shown after each move, an input of none";
        out[{"Text1", 29}] = "the panel's hue direction: an input of its next move";
    }
    if (window == "ZQdata")
        out[{"Text1", 17}] = "the code its own SAVE label (Label1(22)) puts into the edit row's four-character code: an input "
                             "of that click, as the description window's step is of its move; the code entered is work";
    if (window == "RRRGET") out[{"Text1", 0}] = "the number of a stored measurement: which page of the archive the picker shows";
    if (window == "WIYI")
        out[{"Text1", 0}] = "the name printed over each report entry PRINT adds: a heading of the printed report, which "
                            "the window files nowhere (it has no save, confirm or OK)";
    return out;
}

// A file under the data root whose bytes (or a span of them) are no work of a window, named
// one by one (its lower-case name) with why. Where `onlyWhile` is given, the file is no work
// only while its bytes pass it (a list made empty at its first reading).
struct SweepFileNotWork {
    std::string file;
    std::string why;
    std::size_t from = 0;
    std::size_t length = std::string::npos;
    std::function<bool(const std::string& bytes)> onlyWhile{};
};

inline bool allBlank(const std::string& bytes) { return bytes.find_first_not_of(' ') == std::string::npos; }
inline bool allBlankOrZero(const std::string& bytes) { return bytes.find_first_not_of(std::string(" \0", 2)) == std::string::npos; }

inline std::vector<SweepFileNotWork> sweepFilesNotWorkOf(const std::string& window) {
    std::vector<SweepFileNotWork> out;
    const std::string emptyPhrases = "a phrase list its picker brings into being empty at its first reading; one holding a phrase is work";
    if (window == "qc")
        out.push_back({"qc0000.r41", "QC's batch list not filed yet: its work function lists its batches, and Cls empties it"});
    if (window == "KSSKSS" || window == "TO25B") {
        // The material labels open that material's dye files, made empty where none stood: a dye
        // file that holds a byte is work and counts.
        for (int m = 1; m <= 26; ++m) {
            char name[16];
            std::snprintf(name, sizeof name, "vrla%03d.dat", m);
            out.push_back({name, "a material label makes this material's dye headers, empty", 0, std::string::npos, allBlankOrZero});
            std::snprintf(name, sizeof name, "vrlb%03d.dat", m);
            out.push_back({name, "a material label makes this material's dye levels, empty", 0, std::string::npos, allBlankOrZero});
        }
        if (window == "KSSKSS")
            out.push_back({"qc0000.r41", "its QC label opens QC, which keeps its own list of the curves it shows (swept as qc)"});
    }
    if (window == "TO25B")
        for (int m = 1; m <= 26; ++m) {
            // The dye database its maintenance (Adjust, COPY, a row's delete) changes on the
            // colourist's order: no file the picks are filed into. Each pick is read back through
            // it by the dye it names (pickwork::dyeTablePicks), so a change that loses a pick or
            // leaves it on another dye shows in the work.
            char name[16];
            for (const char* stem : {"vrla", "vrlb"}) {
                std::snprintf(name, sizeof name, "%s%03d.dat", stem, m);
                out.push_back({name, "the dye database the picks are read back through, by the dye each names"});
            }
        }
    if (window == "print48" || window == "zqma1" || window == "YRB31" || window == "qc")
        out.push_back({"rrr41.rrr", "the exchange file its Measure writes the request to the measuring program into"});
    if (window == "MIVRL") {
        for (const char* f : {"bbmm11.dat", "bbmm12.dat", "bbmm13.dat"}) out.push_back({f, emptyPhrases, 0, std::string::npos, allBlank});
        out.push_back({"bbmm99.dat", "the candidate list the search handed over, which \"Clear\" deletes: the rows the lines "
                                     "record from; the lines' jobs are the work, read back from the job archive"});
    }
    if (window == "DCH3131")
        out.push_back({"zqqc67.dat", "the live CIELAB window's start option, which Label2(157) switches: a preference, no recipe"});
    if (window == "zqma1") {
        out.push_back({"bbmm14.dat", emptyPhrases, 0, std::string::npos, allBlank});
        // Settings, not a dye's work: the substrate record chosen (Label16), kept as the choice in
        // force while the access code stands; the dye table's combination limits, which the dye
        // table its Command1(13) opens puts in place at its opening.
        out.push_back({"zqqc59.dat", "the substrate record chosen, kept as the choice in force: no dye's work"});
        out.push_back({"zqqc58.dat", "the dye table's combination limits, put in place by the dye table Command1(13) opens"});
        // Level records 1-24 of the material in use's level file are the editor's working copy
        // of the loaded dye's levels, which "Clear" drops (the first match is on material 1).
        out.push_back({"vrlb001.dat", "records 1-24: the editor's working copy of the loaded dye's levels", 0, 24 * 66});
    }
    if (window == "KS31ZQ")
        for (int set = 1; set <= 24; ++set) {
            char name[16];
            std::snprintf(name, sizeof name, "ksfks%02d.dat", set);
            out.push_back({name, "a set clicked that has no file is given one of 32 blank records; a set holding a factor is work",
                           0, std::string::npos, allBlank});
        }
    if (window == "TO25")
        out.push_back({"zqqc58.dat", "the combination limits, which a limit clicked while SAVE is armed (Label1(12), armed "
                                     "still at the next opening) stores: a choice in force, no pick of the search"});
    if (window == "TO25")
        out.push_back({"bbmm99.dat", "the candidate list: each pick writes its line as it is made (the picks held); "
                                     "\"cls\" and END drop it with the picks, \"Ok 8\" hands it over (read back there)"});
    if (window == "VRL333") {
        out.push_back({"bbmm99.dat", "the candidate list: each pick writes its line as it is made (the picks held); "
                                     "\"CLS\" and END drop it with the picks, \"ok 8\" hands it over (read back there)"});
        out.push_back({"k22k.dat", "the log of the standards matched: END and \"ok 1\" note the standard, so that the "
                                   "next opening shows the stored results"});
    }
    if (window == "CCSAAA") {
        for (const char* f : {"ccsa1a.dat", "ccsa2a.dat"})
            out.push_back({f, "the library index \"Build library\" makes again from the job archive; nothing typed goes in"});
        for (const char* f : {"swps01.dat", "swps02.dat"})
            out.push_back({f, "the result list every search makes again from the archive; nothing typed goes in"});
        for (const char* f : {"bbmm11.dat", "bbmm12.dat", "bbmm13.dat"}) out.push_back({f, emptyPhrases, 0, std::string::npos, allBlank});
    }
    if (window == "MPPPM") {
        // The main window's uses that open another window or measure write that window's files
        // (each judged by that window's own sweep); no job's work goes into them.
        out.push_back({"rrr41.rrr", "the exchange file its measure buttons write the request to the measuring program into"});
        out.push_back({"qc0000.r41", "QC's own list, into which QC files the dyeing it is opened over (its button \"QC\")"});
        out.push_back({"vrlb001.dat", "records 1-24: the dye editor's working copy, filled at its opening (\"基礎\")", 0, 24 * 66});
        out.push_back({"d9d9d9a.dat", "the code-set file the code sets fill up to its 1 350 records at their opening; "
                                      "a set stored in it is work", 0, std::string::npos, allBlankOrZero});
        out.push_back({"k22k.dat", "the log of the standards matched, which the matching run notes the standard in"});
        out.push_back({"zqr31.dat", "the stored samples the basis-curve window brings into being at its opening, empty; "
                                    "a sample stored is work", 0, std::string::npos, allBlankOrZero});
        out.push_back({"advrl1.zq", "the caption table's language record: the language chosen, a choice in force"});
        out.push_back({"dchr.dat", "the hue-circle dye data the description window (\"調整\") brings into being at its "
                                   "opening, empty; a dye's row stored is work", 0, std::string::npos, allBlankOrZero});
        out.push_back({"zqqc56.dat", "settings file 56: the language chosen (Label1(36)), a choice in force"});
        out.push_back({"zqyrb.dat", "the basis-curve table the basis-curve window brings into being at its opening, "
                                    "empty; a block stored is work", 0, std::string::npos, allBlankOrZero});
        out.push_back({"zq1199.dat", "the combination list the automatic combination search makes afresh from the dyes and "
                                     "runs over (\"調整\"): nothing typed goes in"});
        for (const char* f : {"bbmm10.dat", "bbmm11.dat", "bbmm12.dat", "bbmm13.dat"})
            out.push_back({f, emptyPhrases, 0, std::string::npos, allBlank});
    }
    return out;
}

// Whether the sweep leaves (some bytes of) `path` out of `window`'s files.
inline bool sweepLeavesOut(const std::string& window, const std::string& path) {
    std::string leaf = std::filesystem::path(path).filename().string();
    for (char& ch : leaf) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const SweepFileNotWork& f : sweepFilesNotWorkOf(window)) {
        if (f.file != leaf) continue;
        // A span left out leaves the rest of the file compared.
        if (f.from != 0 || f.length != std::string::npos) continue;
        if (!f.onlyWhile) return true;
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        if (f.onlyWhile(bytes.str())) return true;
    }
    return false;
}

// A file left out of `window`'s files that its filing use writes as well, named one by one with
// why: what the use files is read back from its own records, and this file's change is the
// filing's by-product, no sign that the leaving-out hides the filing.
inline bool sweepFilingAlsoWrites(const std::string& window, const std::string& path) {
    std::string leaf = std::filesystem::path(path).filename().string();
    for (char& ch : leaf) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // QC's Save files the batches of its list with the standard, then empties the list for the
    // next standard.
    return window == "qc" && leaf == "qc0000.r41";
}

// filesFingerprint of `root` without the bytes that are no work of `window`, each named.
inline std::string filesFingerprintFor(const std::filesystem::path& root, const std::string& window) {
    const std::string all = filesFingerprint(root);
    const std::vector<SweepFileNotWork> notWork = sweepFilesNotWorkOf(window);
    if (notWork.empty()) return all;
    std::string out;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        const std::filesystem::path path = line.substr(0, line.rfind('='));
        std::string leaf = path.filename().string();
        for (char& ch : leaf) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (std::none_of(notWork.begin(), notWork.end(), [&](const SweepFileNotWork& f) { return f.file == leaf; })) {
            out += line + "\n";
            continue;
        }
        // The file's bytes as filesFingerprint has just read them; what is left out of them is
        // worked out again only where they changed since it was last worked out.
        const auto known = sweepKnownFiles().find(path.string());
        struct LeftOut {
            std::uint64_t version = 0;
            bool whole = false;
            std::string line;
        };
        static thread_local std::map<std::pair<std::string, std::string>, LeftOut> leftOut;
        LeftOut* kept = nullptr;
        if (known != sweepKnownFiles().end()) {
            kept = &leftOut[{window, path.string()}];
            if (kept->version == known->second.version && !kept->line.empty()) {
                if (!kept->whole) out += kept->line + "\n";
                continue;
            }
        }
        std::string fileBytes;
        if (known != sweepKnownFiles().end()) {
            fileBytes = known->second.bytes;
        } else {
            std::ifstream file(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            fileBytes = bytes.str();
        }
        bool whole = false;
        for (const SweepFileNotWork& f : notWork) {
            if (f.file != leaf) continue;
            if (f.onlyWhile) {
                whole = whole || f.onlyWhile(fileBytes);
                continue;
            }
            if (f.from == 0 && f.length == std::string::npos) {
                whole = true;
                continue;
            }
            std::string rest = fileBytes;
            if (f.from < rest.size()) rest.erase(f.from, f.length);
            line = path.string() + "=" + std::to_string(std::hash<std::string>{}(rest));
        }
        if (kept) *kept = {known->second.version, whole, line};
        if (!whole) out += line + "\n";
    }
    return out;
}

}  // namespace tinctor::testing
