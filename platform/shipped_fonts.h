#pragma once

#include <QString>

// Faces that come with the program, for systems without the ones the design names. The Windows
// setup puts Liberation Sans and Liberation Sans Narrow (Arial's metric twins, the faces the
// Linux pages get from fontconfig) into "fonts" beside the program; a system without Arial
// (wine, a stripped Windows) then draws windows and pages with them instead of a face of other
// widths. A system with Arial keeps it. Where the folder is missing (the Debian package, the
// build tree) nothing changes. Without Arial the window's own face (menus, dialogs, status bar)
// becomes the shipped twin as well. Needs the application object; returns the number of faces loaded.
int UseShippedFonts();

// The same for a given folder of .ttf files.
int UseShippedFontsFrom(const QString& folder);
