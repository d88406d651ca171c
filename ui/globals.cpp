/*
 * Defines the state shared across the window's code with its start values; the TForm1 constructor
 * resets some of them.
 */
#include "ui/globals.h"

int32_t ResultsCurrent = 0;
int32_t GeneralWidmarkMode = 0;
int32_t DecimalSeparatorSwitched = 0;
QString ParamFileName = QStringLiteral("bac_ini.bac");
QString SessionFileName;
QString SessionAutoPath;
std::string SessionAutoPathNative;
int StartFolder = -1;
const char* AutoSessionExitName = kAutoSessionFileName;
bool SessionFileUnrecognised = false;

TForm1* Form1 = nullptr;
