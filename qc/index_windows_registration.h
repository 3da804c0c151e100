#pragma once
// The quality-control tool windows that are shown by name: the whiteness window "WIYI" (from
// the QC window's option 34) and the live CIELAB window "LABQC" (from the main window's label
// 31 and the hue-circle description window).
namespace tinctor::qc {

class WIYI;
class LABQC;

void registerIndexWindows();
void releaseIndexWindows();
// The windows' one instances (made on first use), for the tests.
WIYI* whitenessWindow();
LABQC* liveCielabWindow();

}  // namespace tinctor::qc
