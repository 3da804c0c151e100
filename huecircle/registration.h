#pragma once
// The hue-circle windows the program registers.
namespace tinctor::huecircle {
// Registers the colour description workbench under "DCH3131", the name the main window's
// adjust button opens.
void registerDescriptionWindow();
// Ends the workbench's one instance while the application still exists (at program end).
void releaseDescriptionWindow();
}  // namespace tinctor::huecircle
