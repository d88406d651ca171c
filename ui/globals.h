#pragma once

#include <cstdint>
#include <string>

#include <QString>

class TForm1;

// State of the main window shared by its handler groups, the session file and the report.
// 1 while the shown results belong to the current inputs.
extern int32_t ResultsCurrent;
// 0 individual mode (Widmark factor from total body water), 1 general Widmark factor.
extern int32_t GeneralWidmarkMode;
// 1 when the start-up switched the decimal separator of the number conversions to the comma.
extern int32_t DecimalSeparatorSwitched;
// Parameter file read by LoadParamFile; relative to the working directory until the menu picks one.
extern QString ParamFileName;
// Session data file for the next ReadSessionFile / WriteSessionFile.
extern QString SessionFileName;
// Absolute path of the automatic session file, built at start-up and written at exit.
extern QString SessionAutoPath;
// The same path as the bytes the operating system gave (set by AutoSessionPath). The file is
// written through these: a directory name that is not valid UTF-8 does not survive a QString.
extern std::string SessionAutoPathNative;
// The folder the program started in, open from start-up to exit (-1 when it could not be opened).
// The automatic session file is written relative to it, so that it lands there however long the
// folder's path is, and nowhere when the folder was deleted meanwhile.
extern int StartFolder;
// Name of the automatic session file in the start folder.
inline constexpr char kAutoSessionFileName[] = "zecholin.ini";
// Where the exit keeps the inputs instead when the start-up could not read "zecholin.ini" (not a
// session file, or a damaged head): that file is left as it is, never overwritten.
inline constexpr char kAutoSessionKeptName[] = "zecholin-neu.ini";
// The file in the start folder the exit writes the inputs to: kAutoSessionFileName, or
// kAutoSessionKeptName when the start-up could not read "zecholin.ini"; nullptr when neither can be
// written without overwriting a file the program could not read.
extern const char* AutoSessionExitName;
// Set by ReadSessionFile: the last file it opened held no session data it could read.
extern bool SessionFileUnrecognised;

extern TForm1* Form1;
