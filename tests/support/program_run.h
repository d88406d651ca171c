#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a run of the program left: its exit status and both output streams.
struct ProgramRun {
    int status = -1;
    QByteArray out;
    QString err;
};

// Runs `program` with `arguments` in `workingDirectory` (empty: the test's own), with no display
// and no platform chosen for it; `variables` ("TMPDIR", ...) are set in its environment. A run that
// does not end normally within a minute is a test failure.
ProgramRun RunProgramIn(const QString& program, const QStringList& arguments,
                        const QString& workingDirectory = {}, const QProcessEnvironment& variables = {});
