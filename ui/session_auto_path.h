#pragma once

#include <QString>

// Absolute path of fileName in the current working directory (no length limit); the root
// directory when the working directory cannot be read. Its bytes as the operating system takes
// them go to SessionAutoPathNative.
QString AutoSessionPath(const QString& fileName);
