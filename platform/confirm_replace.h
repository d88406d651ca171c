#pragma once

#include <QString>

// Before an export replaces an existing file: true when `path` does not exist or the user answered
// "Ja" to "Die Datei „…“ existiert bereits. Ersetzen?" (Ja/Nein, Nein the default).
bool ConfirmReplace(const QString& path);
