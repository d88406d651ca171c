// The window's exit: Strg+Q closes it with the shortcut shown in "Datei"; the inputs go into the
// automatic session file; a save that fails, or a file another program changed during the run, is
// asked about (save elsewhere, discard, back to the window) instead of passing in silence.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "session/session_data.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"

namespace {

class ExitSave : public FormTest {
  protected:
    // Strg+Q as the user presses it; whether the window closed.
    bool PressCtrlQ() {
        form->activateWindow();
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        ProcessEvents();
        return !form->isVisible();
    }

    static std::string StoredName(const QString& file) {
        SessionData data;
        if (!ReadSessionData(QFile::encodeName(file).toStdString(), data))
            return "<nicht lesbar>";
        return data.Name.value;
    }

    // Another program writes the automatic file while the window runs.
    static void WriteFromOutside(const char* name) {
        SessionData data;
        data.Name.value = name;
        ASSERT_TRUE(WriteSessionData("zecholin.ini", data).ok);
    }
};

TEST_F(ExitSave, CtrlQQuitsAndTheMenuShowsIt) {
    EXPECT_EQ(form->quitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(form->quitAction->text().startsWith(QStringLiteral("&Beenden")));
    form->EditName->setText(QStringLiteral("Erika Muster"));
    EXPECT_TRUE(PressCtrlQ());
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(StoredName(QStringLiteral("zecholin.ini")), "Erika Muster");
}

// The automatic file cannot be written (a folder took its name during the run).
TEST_F(ExitSave, AFailedSaveAsksWhatToDo) {
    struct Case {
        const char* name;
        int answer; // 0 save elsewhere, 1 discard, 2 back to the window
        bool closes;
        bool savedElsewhere;
    };
    const Case cases[] = {
        {"Elsewhere", 0, true, true},
        {"Discard", 1, true, false},
        {"Back", 2, false, false},
    };
    for (const Case& c : cases) {
        StopForm();
        StartForm();
        choices.clear();
        form->EditName->setText(QStringLiteral("Erika Muster"));
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("zecholin.ini")));
        const QString elsewhere = WorkFile(QStringLiteral("anderswo.ini"));
        AnswerChoice(c.answer);
        if (c.savedElsewhere)
            AnswerFileDialog(elsewhere);
        EXPECT_EQ(PressCtrlQ(), c.closes) << c.name;
        ASSERT_EQ(choices.size(), 1u) << c.name;
        EXPECT_TRUE(choices[0].text.startsWith(
            QStringLiteral("Die Eingaben können beim Beenden nicht in „zecholin.ini“ gespeichert werden: ")))
            << choices[0].text.toStdString();
        EXPECT_EQ(QFile::exists(elsewhere), c.savedElsewhere) << c.name;
        if (c.savedElsewhere)
            EXPECT_EQ(StoredName(elsewhere), "Erika Muster");
        QDir().rmdir(QStringLiteral("zecholin.ini"));
        QFile::remove(elsewhere);
        if (!c.closes) {
            // Back in the window, nothing lost: the next Strg+Q saves.
            EXPECT_EQ(form->EditName->text(), QStringLiteral("Erika Muster"));
            EXPECT_TRUE(PressCtrlQ());
            EXPECT_EQ(StoredName(QStringLiteral("zecholin.ini")), "Erika Muster");
        }
        form.reset();
        if (c.closes)
            EXPECT_FALSE(QFile::exists(QStringLiteral("zecholin.ini"))) << c.name; // nothing written after
    }
}

// "zecholin.ini" changed by another program while the window runs: asked before it is replaced.
TEST_F(ExitSave, AChangeOnDiskIsNoticedBeforeItIsOverwritten) {
    struct Case {
        const char* name;
        int answer; // 0 replace, 1 save elsewhere, 2 do not save, 3 back to the window
        bool closes;
        const char* stored;
        bool savedElsewhere;
    };
    const Case cases[] = {
        {"Replace", 0, true, "Erika Muster", false},
        {"Elsewhere", 1, true, "Fremd", true},
        {"DoNotSave", 2, true, "Fremd", false},
        {"Back", 3, false, "Fremd", false},
    };
    for (const Case& c : cases) {
        StopForm();
        StartForm();
        choices.clear();
        form->EditName->setText(QStringLiteral("Erika Muster"));
        WriteFromOutside("Fremd");
        const QString elsewhere = WorkFile(QStringLiteral("anderswo.ini"));
        AnswerChoice(c.answer);
        if (c.savedElsewhere)
            AnswerFileDialog(elsewhere);
        EXPECT_EQ(PressCtrlQ(), c.closes) << c.name;
        ASSERT_EQ(choices.size(), 1u) << c.name;
        EXPECT_TRUE(choices[0].text.contains(QStringLiteral("von einem anderen Programm geändert")))
            << choices[0].text.toStdString();
        EXPECT_EQ(StoredName(QStringLiteral("zecholin.ini")), c.stored) << c.name;
        EXPECT_EQ(QFile::exists(elsewhere), c.savedElsewhere) << c.name;
        QFile::remove(elsewhere);
    }
}

// The window's own save into the automatic file ("Eingaben speichern...") is no change by another
// program: the exit saves without a question.
TEST_F(ExitSave, OwnSaveIntoTheFileAsksNothing) {
    form->EditName->setText(QStringLiteral("Erst"));
    AnswerFileDialog(WorkFile(QStringLiteral("zecholin.ini")));
    form->Speichn1->trigger();
    ProcessEvents();
    form->EditName->setText(QStringLiteral("Dann"));
    EXPECT_TRUE(PressCtrlQ());
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(StoredName(QStringLiteral("zecholin.ini")), "Dann");
}

} // namespace
