#pragma once

// The Qt platform for widgets without a display (the chart of a PDF made on the command line):
// "offscreen", whose fonts come through fontconfig; on Windows, where offscreen has no font
// database, "minimal" with the system's fonts.
#ifdef _WIN32
inline constexpr char kHeadlessPlatform[] = "minimal:enable_fonts";
#else
inline constexpr char kHeadlessPlatform[] = "offscreen";
#endif
