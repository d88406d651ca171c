#pragma once

#include <QString>

// Asks before an export replaces an existing file. True when the file does not exist or the user
// answered "Ja" to "Die Datei „…“ existiert bereits. Ersetzen?" (Ja/Nein, Nein the default).
bool ConfirmReplace(const QString& path);
