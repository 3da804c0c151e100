#pragma once
// The hue-circle dye data editor as the program registers it.
namespace tinctor::huecircle {
// Registers the editor under "DCHDAT", the name the colour description workbench's button 27
// opens.
void registerDyeDataEditor();
// Ends the editor's instance (before the application ends).
void releaseDyeDataEditor();
}  // namespace tinctor::huecircle
