#pragma once

#include <QString>

// Asks before an export replaces an existing file: "Die Datei „…“ existiert bereits. Ersetzen?"
// with "Ja" and "Nein" ("Nein" is the default). Returns true when nothing exists under `path` or
// the user answered "Ja". A link that leads nowhere counts as no file.
bool ConfirmReplace(const QString& path);

// The question's text for `path` (the path as the user's system writes it).
QString ReplaceQuestion(const QString& path);
