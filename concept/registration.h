#pragma once
// The concept pages window in the windows registry, under the name the main window opens it by.
namespace tinctor::concepts {

class MODZQ;

// Registers "MODZQ"; its one instance is made at the first opening and released when the
// program's event loop ends.
void registerConceptWindow();
// The one instance (made at need), and its release (tests).
MODZQ* conceptWindow();
void releaseConceptWindow();

}  // namespace tinctor::concepts
