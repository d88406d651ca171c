#include "tests/support/program_run.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

ProgramRun RunProgramIn(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                        const QProcessEnvironment& variables) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& name : variables.keys())
        environment.insert(name, variables.value(name));
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
#ifdef _WIN32
    // The cross-build names the program by its path from the root ("/work/.../zecholin.exe"); Windows
    // would look for it on the drive of the current folder, which a test may have moved to C:.
    // It lies on the drive of the test program.
    const QString drive = QCoreApplication::applicationDirPath().left(2);
    process.start(program.startsWith(u'/') ? drive + program : program, arguments);
#else
    process.start(program, arguments);
#endif
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program did not finish normally: " << arguments.join(' ').toStdString();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
