#pragma once

#include <QtGlobal>

// The Qt platform for widgets without a display (the chart of a PDF made on the command line):
// "offscreen", whose fonts come through fontconfig; on Windows, where offscreen has no font
// database, "minimal" with the system's fonts.
#ifdef _WIN32
inline constexpr char kHeadlessPlatform[] = "minimal:enable_fonts";
#else
inline constexpr char kHeadlessPlatform[] = "offscreen";
#endif

// Whether the window has nowhere to open: on Linux without DISPLAY, WAYLAND_DISPLAY or a chosen
// QT_QPA_PLATFORM (a terminal on a server, a cron job); a Windows session always has its desktop.
inline bool WindowHasNoDisplay() {
#ifdef _WIN32
    return false;
#else
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}
