#pragma once

#include "platform/seams.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QApplication;
class QTimer;
class QWidget;

struct RecordedMessage {
    QString text;
    QString caption;
};

struct RecordedFileDialog {
    FileDialogKind kind;
    QString filter;
    QString fileName; // the proposal the program passed in
};

struct RecordedQuestion {
    QString text;
    QString caption;
};

struct RecordedHelpCall {
    QString helpFile;
    int command;
};

// Fixture for tests with real widgets on the offscreen platform:
// - one application object (TApplication) for the whole test program;
// - a fresh temporary working directory per test (the previous one comes back afterwards);
// - message boxes recorded in `messages` instead of shown;
// - file dialogs answered from a queue that the test fills (AnswerFileDialog/CancelFileDialog)
//   and recorded in `fileDialogs`; a dialog without a queued answer fails the test (and is
//   cancelled);
// - yes/no questions answered from a queue (AnswerYesNo) and recorded in `questions`; a question
//   without a queued answer fails the test (and is answered "Nein");
// - help viewer calls recorded in `helpCalls`;
// - any other modal dialog fails the test and is closed, unless the test announced it with
//   OnNextModal;
// - the decimal separator, the seams and an open printer job are reset after each test.
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The application object, created on first use (QT_QPA_PLATFORM=offscreen unless set).
    static QApplication* App();
    // Runs pending events (and deferred deletes).
    static void ProcessEvents();

    // The next file dialog confirms with this path / is cancelled.
    void AnswerFileDialog(const QString& fileName);
    void CancelFileDialog();
    // The next yes/no question is answered "Ja" (true) or "Nein" (false).
    void AnswerYesNo(bool yes);
    // The next question with several buttons is answered with the button of this index.
    void AnswerChoice(int button);

    // The next modal dialog is handed to `handler` (which should close it) instead of failing.
    void OnNextModal(std::function<void(QWidget*)> handler);

    // Absolute path of the test's working directory, and a file in it.
    QString WorkDir() const;
    QString WorkFile(const QString& name) const;

    std::vector<RecordedMessage> messages;
    std::vector<RecordedFileDialog> fileDialogs;
    std::vector<RecordedHelpCall> helpCalls;
    std::vector<RecordedQuestion> questions;
    std::vector<RecordedQuestion> choices; // the questions with several buttons

  private:
    void CheckModal();

    std::optional<QTemporaryDir> workDir_;
    std::filesystem::path previousDir_;
    std::deque<std::optional<QString>> fileAnswers_;
    std::deque<bool> yesNoAnswers_;
    std::deque<int> choiceAnswers_;
    std::deque<std::function<void(QWidget*)>> modalHandlers_;
    QTimer* modalWatch_ = nullptr;
    bool inModalHandler_ = false;
};
