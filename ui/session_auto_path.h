#pragma once

#include <QString>

// Absolute path of fileName in the current working directory (no length limit); the root
// directory when the working directory cannot be read.
QString AutoSessionPath(const QString& fileName);
