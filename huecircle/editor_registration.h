#pragma once
// The hue-circle dye data editor as the program registers it.
namespace tinctor::huecircle {
// Registers the editor under "DCHDAT", the name the colour description workbench's button 27
// opens.
void registerDyeDataEditor();
}  // namespace tinctor::huecircle
