#pragma once

// The fixture of the command line against hostile inputs: the real program run through the shell
// in the test's own folder, where a redirection is part of the case.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "session/session_data.h"
#include "tests/support/qstring_print.h"

struct ShellRun {
    int status = -1;
    QByteArray out;
    QString err;
};

class HostileCli : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QByteArray Bytes(const char* name) const {
        QFile file(File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    void Put(const char* name, const QByteArray& bytes) const {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void Put(const char* name, const char* bytes) const { Put(name, QByteArray(bytes)); }
    void Put(const char* name, const std::string& bytes) const {
        Put(name, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }

    // `command` through /bin/sh in the test's folder, "zecholin" the program under test.
    ShellRun Shell(const QString& command) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("ZECHOLIN"), QStringLiteral(ZECHOLIN_PROGRAM));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        QString script = command;
        script.replace(QStringLiteral("zecholin "), QStringLiteral("\"$ZECHOLIN\" "));
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        ShellRun run;
        if (!process.waitForFinished(60000)) {
            ADD_FAILURE() << "no end: " << command.toStdString();
            return run;
        }
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128;
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // abend.ini: the design person with five stored drinks, the given texts for drink 2.
    void StoredLog(const SessionDrink& second) const {
        SessionData data;
        data.Verlauf.value = {{"19:00", "", "0,5", "5", "Bier"},
                              second,
                              {"20:00", "", "0,5", "5", "Bier"},
                              {"20:30", "", "0,5", "5", "Bier"},
                              {"21:00", "", "0,5", "5", "Bier"}};
        ASSERT_TRUE(WriteSessionData(File("abend.ini").toStdString(), data).ok);
    }
};
