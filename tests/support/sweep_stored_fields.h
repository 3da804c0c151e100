#pragma once
// The stored fields of the windows whose boxes file into fixed records, as this test states them
// itself: for each box, the file and record its SAVE writes, the byte offset and width of the
// box's field in that record and what the field keeps (a text of so many characters, a whole
// number of so many bytes, a single, a number kept as text to so many places). From it the
// sweeps type values that use every stored place and the full width of each text (two of them,
// each box its own, so that two fields filed into each other's places read back wrong), and
// one place or character too many, which the box refuses or the field keeps cut as the README
// says. What a SAVE filed is read back from the record's bytes at each field's offset: never
// through the window's own record composer or the engine's record codecs.
#include <QString>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "colour/depth_scale.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "dyedata/auxiliaries_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_factor_editor.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/qc/qc_files.h"
#include "engine/qc/qc_job_record.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "huecircle/dye_data_editor.h"
#include "platform/numeric_text.h"
#include "qc/qc_window.h"
#include "search/code_sets.h"
#include "tests/support/unfiled_work_sweep.h"
#include "ui/form.h"

namespace tinctor::testing {

// Where a box's field is: the file and the record (from 1) of `length` bytes.
struct FieldPlace {
    std::filesystem::path file;
    int32_t record = 0;
    std::size_t length = 0;
};

struct StoredField {
    enum class Kind { Text, Letter, Whole, Single, NumberText };
    ControlName box;
    std::string what;
    Kind kind = Kind::Text;
    std::size_t offset = 0, bytes = 0;  // the field's place in the record
    // Two values that use every stored place, the second typed over the first: each box's own.
    QString full[2]{};
    // One place (or character) too many, and what the field then keeps: nothing (the box refuses
    // it and shows what it showed) or the stated cut.
    QString tooMany{};
    std::optional<QString> cutTo{};
    // The record the window's SAVE writes the box into, as the window stands before it.
    std::function<FieldPlace(const ui::Form&)> place{};
    // A box that only shows its field (no entry): it must show what the field holds, and SAVE
    // keeps that.
    bool shownOnly = false;
    // A whole number field that keeps the box's value times this (a reflectance in hundredths).
    double scale = 1;
    // One of a run of boxes under the same rule as the first of the run: its one place too many
    // is tried on the first only (the run's every box is typed and read back all the same).
    bool ruleOfTheRunsFirst = false;
};

// The windows' SAVE, and the fields of their boxes.
struct StoredRecordWindow {
    ControlName save;
    std::vector<StoredField> fields;
};

namespace fields {

// A text of `width` characters, its last `0` (box `seed`) `A` or `B`: the full width, each box
// its own.
inline QString fullText(int width, int seed, char last) {
    QString t = QStringLiteral("F%1-").arg(seed);
    for (int k = 0; t.size() < width - 1; ++k) t += QChar('a' + (seed + k) % 26);
    t = t.left(width - 1);
    t += QChar(last);
    return t;
}

inline std::vector<uint8_t> recordBytes(const FieldPlace& at) {
    std::vector<uint8_t> out(at.length, 0);
    std::ifstream in(at.file, std::ios::binary);
    if (!in || at.record < 1) return {};
    in.seekg(static_cast<std::streamoff>(at.record - 1) * static_cast<std::streamoff>(at.length));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.gcount() != static_cast<std::streamsize>(out.size())) return {};
    return out;
}

inline int64_t littleEndian(const uint8_t* at, std::size_t bytes) {
    uint64_t v = 0;
    for (std::size_t k = 0; k < bytes; ++k) v |= uint64_t{at[k]} << (8 * k);
    if (bytes < 8 && (v >> (8 * bytes - 1)) & 1) v |= ~uint64_t{0} << (8 * bytes);  // signed
    return static_cast<int64_t>(v);
}

// What the field holds, read from the record's bytes, as text to compare.
inline QString decoded(const StoredField& f, const std::vector<uint8_t>& record) {
    if (record.size() < f.offset + f.bytes) return QStringLiteral("(no record)");
    const uint8_t* at = record.data() + f.offset;
    switch (f.kind) {
        case StoredField::Kind::Text:
        case StoredField::Kind::Letter:
        case StoredField::Kind::NumberText: {
            std::string s(reinterpret_cast<const char*>(at), f.bytes);
            while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
            return QString::fromLatin1(s.c_str()).trimmed();
        }
        case StoredField::Kind::Whole: return QString::number(littleEndian(at, f.bytes));
        case StoredField::Kind::Single: {
            float v = 0;
            std::memcpy(&v, at, 4);
            return QString::number(static_cast<double>(v), 'g', 9);
        }
    }
    return {};
}

// What the field must hold when `typed` is filed into it.
inline QString expected(const StoredField& f, const QString& typed) {
    const QString t = typed.trimmed();
    switch (f.kind) {
        case StoredField::Kind::Text:
        case StoredField::Kind::NumberText: return t;
        case StoredField::Kind::Letter: return t.left(1).toUpper();
        case StoredField::Kind::Whole: return QString::number(static_cast<int64_t>(std::llround(t.toDouble() * f.scale)));  // empty: 0
        case StoredField::Kind::Single: return QString::number(static_cast<double>(static_cast<float>(t.toDouble())), 'g', 9);
    }
    return {};
}

inline bool same(const StoredField& f, const QString& held, const QString& wanted) {
    return f.kind == StoredField::Kind::Letter ? held.compare(wanted, Qt::CaseInsensitive) == 0 : held == wanted;
}

// A text field of `width` characters (`typedWidth` of them typed), a longer entry refused.
inline StoredField text(ControlName box, std::string what, std::size_t offset, int width, int typedWidth = 0) {
    const int typed = typedWidth > 0 ? typedWidth : width;
    StoredField f{box, std::move(what), StoredField::Kind::Text, offset, static_cast<std::size_t>(width)};
    f.full[0] = fullText(typed, box.second, 'A');
    f.full[1] = fullText(typed, box.second, 'B');
    f.tooMany = fullText(typed + 1, box.second, 'C');
    return f;
}
// A whole number of `bytes` bytes taken from 0 to `high`: the two highest values less the box's
// own step, and one past the highest, refused.
inline StoredField whole(ControlName box, std::string what, std::size_t offset, std::size_t bytes, int64_t high) {
    StoredField f{box, std::move(what), StoredField::Kind::Whole, offset, bytes};
    const int64_t step = high > 100000 ? 1000 * box.second : (high > 1000 ? 10 * box.second : 0);
    f.full[0] = QString::number(high - step);
    f.full[1] = QString::number(high - step - 1);
    f.tooMany = QString::number(high + 1);
    return f;
}
// A single: values of seven significant digits; with one more the field keeps the single nearest.
inline StoredField single(ControlName box, std::string what, std::size_t offset, QString first, QString second, QString more) {
    StoredField f{box, std::move(what), StoredField::Kind::Single, offset, 4};
    f.full[0] = std::move(first);
    f.full[1] = std::move(second);
    f.cutTo = more;
    f.tooMany = std::move(more);
    return f;
}

}  // namespace fields

// The stored fields of `window`, none where the sweep states none.
inline std::optional<StoredRecordWindow> storedFieldsOf(const std::string& window) {
    using fields::single;
    using fields::text;
    using fields::whole;
    using K = StoredField::Kind;
    auto box = [](int i) { return ControlName{"Text1", i}; };
    if (window == "ZQdata") {
        // The auxiliaries file, 168 bytes a record: the edit row's record (the one SAVE writes).
        const auto place = [](const ui::Form& form) {
            return FieldPlace{engine::auxiliaryChemicalPath(), static_cast<const dyedata::ZQdata&>(form).LoadedRecord, 168};
        };
        StoredRecordWindow w{{"Command1", 1}, {}};
        w.fields = {
            text(box(1), "code", 0, 20),
            text(box(2), "name", 35, 50),
            single(box(3), "concentration", 28, QStringLiteral("987.6543"), QStringLiteral("987.6542"), QStringLiteral("987.65432")),
            {box(4), "D or A", K::Letter, 33, 1, {QStringLiteral("D"), QStringLiteral("A")}, QStringLiteral("DA")},
            whole(box(5), "value 1-8", 20, 4, 2147483647),
            {box(6), "% or g/l", K::Letter, 32, 1, {QStringLiteral("%"), QStringLiteral("g/l")}, QStringLiteral("g/ll")},
            whole(box(7), "value 0-192", 97, 2, 192),
            whole(box(8), "value 1-20", 24, 4, 2147483647),
            single(box(9), "factor 1.n", 127, QStringLiteral("98765.43"), QStringLiteral("98765.42"), QStringLiteral("98765.432")),
            whole(box(10), "dash value 1", 131, 2, 32767),
            whole(box(11), "dash value 2", 133, 2, 32767),
            whole(box(12), "dash value 3", 135, 2, 32767),
            whole(box(13), "chemical percent", 137, 2, 32767),
            whole(box(14), "hot water percent", 139, 2, 32767),
            whole(box(15), "X", 89, 4, 2147483647),
            whole(box(16), "Z", 93, 4, 2147483647),
        };
        for (StoredField& f : w.fields) f.place = place;
        w.fields[14].shownOnly = w.fields[15].shownOnly = true;  // X and Z are shown, never typed
        return w;
    }
    if (window == "zqma1") {
        // The dye's header (vrla<mmm>.dat, 348 bytes) and its 24 levels (vrlb<mmm>.dat, 66 bytes,
        // record 24 d + k; the concentration a single at byte 62). The levels are typed rising,
        // so that SAVE's order by concentration keeps each in its own record.
        const auto header = [](const ui::Form& form) {
            const auto& w = static_cast<const dyedata::zqma1&>(form);
            return FieldPlace{engine::dyeHeaderPath(w.Own.material), w.SelectedDye, 348};
        };
        StoredRecordWindow w{{"Command1", 1}, {}};
        for (int k = 1; k <= dyedata::Levels; ++k) {
            // Seven significant digits: 1.234567, 2.469134, … 29.62961.
            const double v = 1.234567 * k;
            const auto sevenDigits = [](double x) { return QString::number(x, 'f', x < 10 ? 6 : 5); };
            StoredField f = single(box(k - 1), "level " + std::to_string(k), 62, sevenDigits(v), sevenDigits(v + (v < 10 ? 2e-6 : 2e-5)),
                                   sevenDigits(v) + QStringLiteral("3"));
            f.place = [k](const ui::Form& form) {
                const auto& e = static_cast<const dyedata::zqma1&>(form);
                return FieldPlace{engine::dyeLevelPath(e.Own.material), e.SelectedDye * dyedata::Levels + k, 66};
            };
            w.fields.push_back(f);
        }
        std::vector<StoredField> head = {
            text(box(24), "name", 98, 40),
            single(box(25), "price", 138, QStringLiteral("1234.567"), QStringLiteral("1234.568"), QStringLiteral("1234.5674")),
            text(box(26), "category", 142, 30),
            text(box(27), "second text", 172, 30),
            text(box(28), "description", 202, 80),
        };
        for (StoredField& f : head) {
            f.place = header;
            w.fields.push_back(f);
        }
        return w;
    }
    if (window == "print48") {
        // The depth-scale file, 666 bytes a record: the record on show. Each typed box holds at
        // most 7 characters (the name's field keeps 50, for names filed before).
        const auto place = [](const ui::Form& form) {
            return FieldPlace{colour::depthScalePath(), static_cast<const dyedata::print48&>(form).CurrentRecord, 666};
        };
        StoredRecordWindow w{{"Command1", 99}, {}};
        StoredField start = single(box(dyedata::StartBox), "start", 628, QStringLiteral("987.654"), QStringLiteral("987.653"),
                                   QStringLiteral("987.6543"));
        StoredField ratio = single(box(dyedata::RatioBox), "ratio", 632, QStringLiteral("0.89125"), QStringLiteral("0.89124"),
                                   QStringLiteral("0.891251"));
        start.cutTo = ratio.cutTo = std::nullopt;  // 8 characters: refused
        w.fields = {start, ratio, text(box(dyedata::SeriesNameBox), "name", 0, 50, 7),
                    {box(dyedata::PointBox), "analysis point", K::Whole, 626, 2, {QStringLiteral("31"), QStringLiteral("30")}, QStringLiteral("32")}};
        for (StoredField& f : w.fields) f.place = place;
        return w;
    }
    if (window == "KS31ZQ") {
        // Set S's file, 20 bytes a record: factor i in record i, characters 1-4 "0.00".
        StoredRecordWindow w{{"Command1", 1}, {}};
        for (int i = 0; i <= 30; ++i) {
            const double v = 1.01 + 0.06 * i;
            StoredField f{box(i), "factor " + std::to_string(400 + 10 * i), K::NumberText, 0, 4,
                          {QString::number(v, 'f', 2), QString::number(v + 0.01, 'f', 2)}, QString::number(v + 0.003, 'f', 3),
                          QString::number(v, 'f', 2)};
            f.place = [i](const ui::Form& form) {
                return FieldPlace{engine::ksFactorFilePath(static_cast<const dyedata::KS31ZQ&>(form).CurrentSet), i + 1, 20};
            };
            w.fields.push_back(f);
        }
        return w;
    }
    if (window == "DCHDAT") {
        // The hue-circle dye data, 80 bytes a record: row i of the page shown in record
        // 24 x page + i of DCHR.dat, its code (20 characters) at byte 0, then D, C, H and R as
        // singles at bytes 20, 24, 28 and 32. The dye page's SAVE writes the page's rows. Each
        // number of seven significant digits within its box's range, each box its own.
        const auto rowPlace = [](int row) {
            return [row](const ui::Form& form) {
                return FieldPlace{engine::dchDyePath(), engine::dyePageRecord(static_cast<const huecircle::DCHDAT&>(form).CurrentPage, row), 80};
            };
        };
        const auto number = [](double v, int places, double step) {
            return std::array<QString, 3>{QString::number(v, 'f', places), QString::number(v + step, 'f', places),
                                          QString::number(v, 'f', places) + QStringLiteral("3")};
        };
        StoredRecordWindow w{{"Command1", 1}, {}};
        for (int i = 1; i <= engine::DyePageRows; ++i) {
            const std::string row = "row " + std::to_string(i) + " ";
            StoredField code = text(box(engine::rowBox(i, 0)), row + "code", 0, static_cast<int>(engine::DchCodeBytes));
            const auto d = number(26 + i + 0.12345, 5, 1e-5), c = number(10 + 3 * i + 0.23456, 5, 1e-5),
                       h = number(100 + 10 * i + 0.3456, 4, 1e-4), r = number(i < 5 ? 1.2 * i + 0.012345 : 2 * i + 0.45678, i < 5 ? 6 : 5, i < 5 ? 1e-6 : 1e-5);
            std::vector<StoredField> fields = {code, single(box(engine::rowBox(i, 1)), row + "D", 20, d[0], d[1], d[2]),
                                               single(box(engine::rowBox(i, 2)), row + "C", 24, c[0], c[1], c[2]),
                                               single(box(engine::rowBox(i, 3)), row + "H", 28, h[0], h[1], h[2]),
                                               single(box(engine::rowBox(i, 4)), row + "R", 32, r[0], r[1], r[2])};
            for (StoredField& f : fields) {
                f.place = rowPlace(i);
                f.ruleOfTheRunsFirst = i > 1;
                w.fields.push_back(f);
            }
        }
        return w;
    }
    if (window == "CIERRR") {
        // The record table's file, 1168 bytes a record: SAVE appends the boxes as a new record
        // after the last. The name (40 characters) at byte 0, text lines 1-5 (20 each) from
        // byte 40, the codes of recipe rows 1-9 (20 each) from byte 140, their recipe column and
        // dyed amounts as singles from bytes 320 and 356, and the grid's 341 reflectances in
        // hundredths, two bytes each from byte 394 (box k - 1 is element k).
        const auto appended = [](const ui::Form&) {
            int32_t count = 0;
            engine::AccessQcJobRecord(engine::CountRecords, count);
            return FieldPlace{engine::qcJobRecordPath(), count + 1, engine::QcJobRecord::Size};
        };
        StoredRecordWindow w{{"Command1", 1}, {}};
        w.fields.push_back(text(box(correction::NameBox), "name", 0, 40));
        for (int k = 1; k <= 5; ++k) {
            w.fields.push_back(text(box(correction::TextLineBox0 + k), "text line " + std::to_string(k), 40 + 20 * (k - 1), 20));
            w.fields.back().ruleOfTheRunsFirst = k > 1;
        }
        for (int a = 1; a <= 9; ++a) {
            const std::string row = "recipe row " + std::to_string(a);
            w.fields.push_back(text(box(correction::CodeBox0 + a), row + " code", 140 + 20 * (a - 1), 20));
            w.fields.back().ruleOfTheRunsFirst = a > 1;
            // Seven significant digits below 100; ten characters, one past the box's nine, refused.
            for (const auto& [first, what, at] : {std::tuple{correction::RecipeBox0, std::string(" recipe column"), 320},
                                                  std::tuple{correction::DyedBox0, std::string(" dyed amount"), 356}}) {
                const double v = 10 * a + (at == 320 ? 0.12345 : 0.54321);
                StoredField f = single(box(first + a), row + what, static_cast<std::size_t>(at + 4 * (a - 1)), QString::number(v, 'f', 5),
                                       QString::number(v + 1e-5, 'f', 5), QString::number(v, 'f', 5) + QStringLiteral("67"));
                f.cutTo = std::nullopt;
                f.ruleOfTheRunsFirst = a > 1;
                w.fields.push_back(f);
            }
        }
        for (int k = 1; k <= engine::GridElements; ++k) {
            // Hundredths from 100.14 to 144.34: each box its own; a third place refused.
            const int cents = 10001 + 13 * k;
            const auto hundredths = [](int c) { return QString::number(c / 100) + "." + QString::number(c % 100).rightJustified(2, '0'); };
            StoredField f{box(k - 1), "grid element " + std::to_string(k), K::Whole, static_cast<std::size_t>(394 + 2 * (k - 1)), 2,
                          {hundredths(cents), hundredths(cents + 1)}, hundredths(cents) + QStringLiteral("1")};
            f.scale = 100;
            f.ruleOfTheRunsFirst = k > 1;
            w.fields.push_back(f);
        }
        for (StoredField& f : w.fields) f.place = appended;
        return w;
    }
    if (window == "COD999") {
        // The code-set file, 180 bytes a record: the set on show, slot k (box k - 1) in 20
        // characters from byte 20 (k - 1), its name the first 18, its material the last two. A
        // box takes only a dye of the material: the names of the field's whole width are those
        // of the dyes putFullWidthCodeSetDyes() files into material 1, each box two of its own.
        const auto place = [](const ui::Form& form) {
            return FieldPlace{engine::dyeCodeSetPath(), static_cast<const search::COD999&>(form).CurrentRecord, 180};
        };
        StoredRecordWindow w{{"Command1", 1}, {}};
        for (int k = 0; k < engine::CodeSetSlots; ++k) {
            StoredField f = text(box(k), "slot " + std::to_string(k + 1) + " dye", static_cast<std::size_t>(20 * k),
                                 static_cast<int>(engine::CodeSetNameWidth));
            f.bytes = engine::CodeSetNameWidth;
            f.place = place;
            f.ruleOfTheRunsFirst = k > 0;
            w.fields.push_back(f);
        }
        return w;
    }
    if (window == "qc") {
        // The year's standards file, 432 bytes a record: the record the window names for Save
        // (Label7(12)). Its name and kind (30 characters each) at bytes 0 and 30, its four
        // fields (20 each) from byte 60.
        const auto place = [](const ui::Form& form) {
            const auto& w = static_cast<const qc::qc&>(form);
            return FieldPlace{engine::qcStandardPath(w.QcYear),
                              static_cast<int32_t>(platform::numericValue(w.Label7[12].caption().trimmed().toStdString())),
                              engine::QcStandardRecord::Size};
        };
        StoredRecordWindow w{{"Command1", 1}, {}};
        w.fields = {text(box(0), "name", 0, 30), text(box(1), "kind", 30, 30)};
        for (int k = 2; k <= 5; ++k) w.fields.push_back(text(box(k), "field " + std::to_string(k - 1), 60 + 20 * (k - 2), 20));
        for (StoredField& f : w.fields) f.place = place;
        return w;
    }
    return std::nullopt;
}

// The dyes of material 1 whose names are the code-set table's values (two for each of its nine
// boxes, and each box's one character too many): header records after the material's last, a
// name and nothing else in the first unused records, for the code sets to take as dyes of the
// material.
inline void putFullWidthCodeSetDyes() {
    const std::optional<StoredRecordWindow> table = storedFieldsOf("COD999");
    if (!table) return;
    auto& db = engine::dyeDatabase();
    const engine::DyeHeaderRecord kept = db.DyeHeaderBuffer;
    int32_t unused = 0;
    for (const StoredField& f : table->fields)
        for (const QString& name : {f.full[0], f.full[1]}) {
            int32_t found = 0;
            int16_t material = 1;
            if (engine::DyeHeaderFile(engine::FindByName, found, name.toStdString(), material) && found > 0) continue;
            // The next record that holds no dye.
            for (++unused; unused <= engine::DyesPerMaterial; ++unused) {
                int32_t r = unused;
                material = 1;
                if (!engine::DyeHeaderFile(engine::ReadRecord, r, "", material) || db.DyeHeaderBuffer.name.empty()) break;
            }
            db.DyeHeaderBuffer.clear();
            db.DyeHeaderBuffer.name = name.toStdString();
            int32_t record = unused;
            material = 1;
            engine::DyeHeaderFile(engine::WriteRecord, record, "", material);
        }
    db.DyeHeaderBuffer = kept;
}

inline const StoredField* storedFieldOf(const std::string& window, const ControlName& box) {
    static std::map<std::string, std::optional<StoredRecordWindow>> tables;
    auto at = tables.find(window);
    if (at == tables.end()) at = tables.emplace(window, storedFieldsOf(window)).first;
    if (!at->second) return nullptr;
    for (const StoredField& f : at->second->fields)
        if (f.box == box) return &f;
    return nullptr;
}

// A value that uses every stored place of `box`'s field, other than `shown`: none where the
// table states no field for it.
inline std::optional<QString> fullValueOver(const std::string& window, const ControlName& box, const QString& shown) {
    const StoredField* f = storedFieldOf(window, box);
    if (!f) return std::nullopt;
    return shown.trimmed() == f->full[0] ? f->full[1] : f->full[0];
}

// Each field of the window whose box holds a value the file is to take (what `typed` says each
// box holds), read back from its record after a SAVE: the fields that do not hold it, each with
// what it holds ("" when every one does). The records are noted by `notePlaces` before the SAVE.
struct FieldsToFile {
    struct One {
        const StoredField* field;
        FieldPlace place;
        QString typed;
    };
    std::vector<One> fields;
    std::string notFiled() const {
        std::string out;
        for (const One& o : fields) {
            const QString held = fields::decoded(*o.field, fields::recordBytes(o.place));
            const QString wanted = fields::expected(*o.field, o.typed);
            if (!fields::same(*o.field, held, wanted))
                out += (out.empty() ? "" : "; ") + controlText(o.field->box) + " (" + o.field->what + ", byte " +
                       std::to_string(o.field->offset) + " of record " + std::to_string(o.place.record) + ") holds \"" +
                       held.toStdString() + "\" for \"" + o.typed.toStdString() + "\"";
        }
        return out;
    }
};

// What `form`'s boxes hold now (a box that takes entries left out where its text is `skip`'s:
// one that shows its opening value keeps the stored one), with the record each is to be filed
// into.
inline FieldsToFile fieldsToFile(const std::string& window, const ui::Form& form, const std::map<ControlName, QString>& skip) {
    FieldsToFile out;
    const std::optional<StoredRecordWindow> table = storedFieldsOf(window);
    if (!table) return out;
    for (const StoredField& f : table->fields) {
        const StoredField* kept = storedFieldOf(window, f.box);  // the table kept for the whole run
        auto* box = dynamic_cast<ui::EntryBox*>(form.control(f.box.first, f.box.second));
        if (!box || !kept) continue;
        if (const auto s = skip.find(f.box); !f.shownOnly && s != skip.end() && s->second == box->text()) continue;
        out.fields.push_back({kept, f.place(form), box->text()});
    }
    return out;
}

// A pick set of the dye table as settings file 25 holds it, read by its offsets: set s slot k in
// record (s - 1) x 24 + k of 20 characters, characters 1-4 the dye record, 19-20 its material;
// each filled slot as the dye table's work names it ("slot k": the name of the dye at that
// record, read from its header's bytes 99-138; "slot k material").
inline ui::WorkImage pickSetStored(int set) {
    ui::WorkImage out;
    for (int k = 1; k <= 24; ++k) {
        const std::vector<uint8_t> r = fields::recordBytes({engine::settingsFilePath(25), (set - 1) * 24 + k, 20});
        if (r.size() < 20) continue;
        const int record = std::atoi(std::string(reinterpret_cast<const char*>(r.data()), 4).c_str());
        const int material = std::atoi(std::string(reinterpret_cast<const char*>(r.data()) + 18, 2).c_str());
        if (record < 1 || material < 1) continue;
        const std::vector<uint8_t> header = fields::recordBytes({engine::dyeHeaderPath(static_cast<int16_t>(material)), record, 348});
        StoredField name{{"Label2", k - 1}, "dye name", StoredField::Kind::Text, 98, 40};
        out.add("slot " + std::to_string(k), fields::decoded(name, header).toStdString());
        out.add("slot " + std::to_string(k) + " material", material);
    }
    return out;
}

}  // namespace tinctor::testing
