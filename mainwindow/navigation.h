#pragma once
// What the navigation files of the main window share: showing a tool window by its name in
// the window registry (ui/windows.h), refusing when it is not there, and the small steps that
// several buttons and labels take alike.
#include <QWidget>
#include <string>

#include "ui/control_array.h"

namespace tinctor::mainwindow {

class MPPPM;

// True when a window is registered under `name`. A tool window that is not (yet) part of the
// program is refused: `source` shows the refusal colour and nothing else changes.
bool toolAvailable(const std::string& name, QWidget& source);
// Shows the registered window modeless (a window already open only comes to the front).
void showTool(const std::string& name);
void minimise(MPPPM& w);

// The numeric value of a cell's text as a finite single (0 when there is none).
float numberIn(const QWidget& control);
// Every label of `row` from `first` to `last` gets back colour `colour`.
void paintRow(const ui::LabelArray& row, int first, int last, int colour);
// Label1_Click for a choice that the program makes (the follow-up mode, the library link), not
// the user: an armed "save" is neither used nor consumed by it.
void programmaticOption(MPPPM& w, int index);
// Once per job (character 20 of the follow-up options not yet "7"), the first stored-measurement
// pick or measurement answer after which a dyed sample is present chooses the working mode that
// the follow-up options name: character 3 "2" adjust, character 2 "2" addition, both or neither
// no mode. The choice is the program's, so an armed "save" stays armed.
void followUpOnce(MPPPM& w);
// When the metamerism-index list was opened, the candidate list is deleted before a new
// search, library search, matching run or measurement.
void releaseCandidateList(MPPPM& w);

}  // namespace tinctor::mainwindow
