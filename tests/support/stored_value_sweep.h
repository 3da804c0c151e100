#pragma once
// The sweep over the entry boxes of a window that shows stored values: (1) every box entered
// and left with the text it shows, then saved: every stored file byte for byte as before;
// (2) each box in turn given a refused entry (out of range, not a number, too long): the box
// shows the refusal colour and its earlier text, and after a save nothing stored has changed;
// (3) each box that shows a number emptied: refused the same way.
#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_root.h"
#include "tests/support/unfiled_work_sweep.h"

namespace tinctor::testing {

struct StoredBoxCase {
    std::string window;
    // The window on a stored record, saving opened (its access code typed where it has one).
    std::function<ui::Form*()> arrange;
    // The files its boxes show and its save writes.
    std::vector<std::filesystem::path> files;
    // Uses the window's save (SAVE, 確認, a box's own write when it has no save button).
    std::function<void()> save;
    // The refused entry of each box; a box not named gets "x" (not a number).
    std::map<ControlName, std::string> refusedEntry;
    // Boxes not swept, each with the reason (a box that shows no stored value).
    std::map<ControlName, std::string> leftOut;
};

struct StoredBoxFault {
    ControlName box;
    std::string what;
};

namespace detail {

inline std::map<std::filesystem::path, std::vector<uint8_t>> snapshot(const std::vector<std::filesystem::path>& files) {
    std::map<std::filesystem::path, std::vector<uint8_t>> bytes;
    for (const auto& f : files) bytes[f] = std::filesystem::exists(f) ? readBytes(f) : std::vector<uint8_t>{};
    return bytes;
}

inline std::vector<ControlName> entryBoxes(const ui::Form& form, const std::map<ControlName, std::string>& leftOut) {
    std::vector<ControlName> boxes;
    for (const auto& [arrayName, array] : form.arrays())
        for (int index : array->indices()) {
            ControlName name{arrayName, index};
            if (leftOut.count(name)) continue;
            auto* box = dynamic_cast<ui::EntryBox*>(array->widget(index));
            if (box && usable(box) && !box->isReadOnly()) boxes.push_back(name);
        }
    return boxes;
}

inline void leaveWith(ui::EntryBox* box, const QString& text) {
    if (box->onGotFocus) box->onGotFocus();
    box->setText(text);
    if (box->onLostFocus) box->onLostFocus();
    QCoreApplication::processEvents();
}

}  // namespace detail

// Every fault found: a stored byte changed by entering and leaving, a refused entry taken or
// emptied, or a stored byte changed after a refused entry.
inline std::vector<StoredBoxFault> sweepStoredBoxes(const StoredBoxCase& c) {
    std::vector<StoredBoxFault> faults;
    const auto before = detail::snapshot(c.files);
    std::vector<ControlName> boxes;
    {
        ui::Form* form = c.arrange();
        boxes = detail::entryBoxes(*form, c.leftOut);
        for (const ControlName& name : boxes) {
            auto* box = static_cast<ui::EntryBox*>(form->control(name.first, name.second));
            detail::leaveWith(box, box->text());
        }
        c.save();
        for (const auto& [file, bytes] : detail::snapshot(c.files))
            if (bytes != before.at(file)) faults.push_back({{"Save", 0}, "entering and leaving every box changed " + file.string()});
    }
    for (const ControlName& name : boxes) {
        ui::Form* form = c.arrange();
        auto* box = static_cast<ui::EntryBox*>(form->control(name.first, name.second));
        const QString shown = box->text();
        auto bad = c.refusedEntry.find(name);
        detail::leaveWith(box, QString::fromStdString(bad == c.refusedEntry.end() ? std::string("x") : bad->second));
        if (box->text() != shown) faults.push_back({name, "shows \"" + box->text().toStdString() + "\" for \"" + shown.toStdString() + "\""});
        if (!detail::showsRefusal(box)) faults.push_back({name, "no refusal colour"});
        c.save();
        for (const auto& [file, bytes] : detail::snapshot(c.files))
            if (bytes != before.at(file)) faults.push_back({name, "a refused entry changed " + file.string()});
    }
    // A number box emptied over the stored value it shows is refused as an entry that is no
    // number is: its text back, the refusal shown, nothing written by the save (a colourist who
    // means 0 types 0).
    for (const ControlName& name : boxes) {
        ui::Form* form = c.arrange();
        auto* box = static_cast<ui::EntryBox*>(form->control(name.first, name.second));
        const QString shown = box->text();
        bool number = false;
        shown.trimmed().toDouble(&number);
        if (!number) continue;
        detail::leaveWith(box, QString());
        if (box->text() != shown) faults.push_back({name, "emptied, shows \"" + box->text().toStdString() + "\" for \"" + shown.toStdString() + "\""});
        if (!detail::showsRefusal(box)) faults.push_back({name, "emptied: no refusal colour"});
        c.save();
        for (const auto& [file, bytes] : detail::snapshot(c.files))
            if (bytes != before.at(file)) faults.push_back({name, "an emptied box changed " + file.string()});
    }
    return faults;
}

}  // namespace tinctor::testing
