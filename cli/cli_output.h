#pragma once

#include <cstdio>

#include <QByteArray>
#include <QString>

#include "request/calc_request.h"

// Writes to the standard output and keeps the reason (errno) of the first write that failed, so
// that the closing line names it ("kein Platz mehr auf dem Datenträger") for every kind of run.
void WriteStandardOutput(const QByteArray& bytes);
// Writes to `stream`: the standard output through WriteStandardOutput, any other stream as it is;
// text as UTF-8.
void WriteTo(FILE* stream, const QByteArray& bytes);
void WriteTo(FILE* stream, const QString& text);

// One German line of a refusal or failure on the standard error, UTF-8.
void ErrorLine(const QString& text);
// The reason of the first failed write to the standard output; 0 while none failed.
int StandardOutputErrno();
// Records the reason of a failure noticed elsewhere (a flush), if none was recorded yet.
void NoteStandardOutputErrno(int error);

// A refusal of a value that came from the session file names the file beside the field:
// "Körpermasse in „abend.ini“: „400“ liegt nicht im Bereich 1 bis 300 kg.".
QString RefusalLine(const CalcRefusal& refusal, const CalcInputs& inputs, const QString& sessionFile);
