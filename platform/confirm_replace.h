#pragma once

#include <QString>

// Asks before an export replaces an existing file: "Die Datei „…“ existiert bereits. Ersetzen?"
// with "Ja" and "Nein" ("Nein" is the default). Returns true when nothing exists under `path` or
// the user answered "Ja". A link that leads nowhere, and a folder,
// count as no file (the write refuses a folder with its own message).
bool ConfirmReplace(const QString& path);

// The question's text for `path` (the path as the user's system writes it).
QString ReplaceQuestion(const QString& path);
