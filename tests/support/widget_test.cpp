/*
 * Gives each widget test its own surroundings: a temporary working folder, and seams that record
 * each call and take answers from queues. SetUp installs these and starts a timer that looks for
 * modal dialogs; TearDown reports answers left over and puts the global state back. Answers are
 * taken from the front at the moment the program asks, so a test has to queue them, in order,
 * before the action that needs them.
 */
#include "tests/support/widget_test.h"

#include "platform/application.h"
#include "platform/convert.h"
#include "platform/help.h"
#include "platform/printer.h"

#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QTimer>

QApplication* WidgetTest::App() {
    static QApplication* app = [] {
        // The platform is chosen while the application object is built, so the variable has to be
        // set before that.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps referring to argc and argv as long as it lives, so they are static
        // and not locals.
        static int argc = 1;
        static char name[] = "zecholin-test";
        static char* argv[] = {name, nullptr};
        return new TApplication(argc, argv); // lives until the process ends
    }();
    return app;
}

void WidgetTest::ProcessEvents() {
    QCoreApplication::processEvents();
    // processEvents alone can leave objects passed to deleteLater alive, so their deletion is
    // forced here; the second pass handles what the destructors posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void WidgetTest::SetUp() {
    App();
    previousDir_ = std::filesystem::current_path();
    workDir_.emplace();
    // On failure SetUp ends here, without seams or timer. TearDown still runs and copes with the
    // null timer.
    ASSERT_TRUE(workDir_->isValid());
    std::filesystem::current_path(workDir_->path().toStdString());

    Seams& seams = CurrentSeams();
    // The handlers capture this fixture, so they must not outlive it; TearDown puts the defaults
    // back.
    seams.messageBox = [this](const QString& text, const QString& caption) {
        messages.push_back({text, caption});
    };
    seams.fileDialog = [this](FileDialogKind kind, const QString& filter, QString& fileName) {
        // Recorded before the answer is looked up, so the entry holds the program's proposal, and
        // a dialog without an answer is recorded too.
        fileDialogs.push_back({kind, filter, fileName});
        if (fileAnswers_.empty()) {
            ADD_FAILURE() << "unexpected file dialog (filter \"" << filter.toStdString() << "\")";
            return false;
        }
        const std::optional<QString> answer = fileAnswers_.front();
        fileAnswers_.pop_front();
        if (!answer)
            return false;
        fileName = *answer;
        return true;
    };
    seams.askYesNo = [this](const QString& text, const QString& caption) {
        questions.push_back({text, caption});
        if (yesNoAnswers_.empty()) {
            ADD_FAILURE() << "unexpected question \"" << text.toStdString() << "\"";
            return false;
        }
        const bool yes = yesNoAnswers_.front();
        yesNoAnswers_.pop_front();
        return yes;
    };
    seams.askChoice = [this](const QString& text, const QString& caption, const QStringList& buttons) {
        choices.push_back({text, caption});
        if (choiceAnswers_.empty()) {
            ADD_FAILURE() << "unexpected question \"" << text.toStdString() << "\"";
            // Without an answer the last button is taken: index 2 of three buttons.
            return static_cast<int>(buttons.size()) - 1;
        }
        const int answer = choiceAnswers_.front();
        choiceAnswers_.pop_front();
        return answer;
    };
    seams.helpViewer = [this](const QString& helpFile, int command) {
        helpCalls.push_back({helpFile, command});
        return true;
    };

    // A modal dialog blocks the test in its own event loop. The timer still fires in that loop, so
    // CheckModal can act while the test itself waits.
    modalWatch_ = new QTimer;
    modalWatch_->setInterval(20);
    QObject::connect(modalWatch_, &QTimer::timeout, [this] { CheckModal(); });
    modalWatch_->start();
}

void WidgetTest::CheckModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || inModalHandler_)
        return;
    if (!modalHandlers_.empty()) {
        // The handler leaves the queue before it runs, so it may announce a further dialog itself.
        // If it returns with its dialog still open, the next tick treats that dialog as a new one.
        const auto handler = std::move(modalHandlers_.front());
        modalHandlers_.pop_front();
        inModalHandler_ = true; // the handler may run events (and this timer) itself
        handler(modal);
        inModalHandler_ = false;
        return;
    }
    ADD_FAILURE() << "unexpected modal dialog: " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\"";
    // Closing the dialog lets the blocked program code go on, so the test fails instead of
    // hanging.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

void WidgetTest::TearDown() {
    // Stopped first, so that the events run below cannot reach CheckModal again.
    delete modalWatch_;
    modalWatch_ = nullptr;
    // These checks do not end the function, because the cleanup below has to run even when one
    // fails.
    EXPECT_TRUE(fileAnswers_.empty()) << "a queued file dialog answer was not used";
    EXPECT_TRUE(modalHandlers_.empty()) << "an announced modal dialog did not appear";
    EXPECT_TRUE(yesNoAnswers_.empty()) << "a queued yes/no answer was not used";
    EXPECT_TRUE(choiceAnswers_.empty()) << "a queued answer to a question was not used";
    fileAnswers_.clear();
    choiceAnswers_.clear();
    yesNoAnswers_.clear();
    modalHandlers_.clear();

    if (Printer().Printing())
        Printer().Abort();
    Printer().SetOutputFileName(QString());
    if (QTextBrowser* viewer = HelpViewerWindow())
        viewer->close();
    // Pending events run while the recording seams are still in place, so a late message is
    // recorded and not shown.
    ProcessEvents();
    RestoreDefaultSeams();
    ResetDecimalSeparator();

    // The folder is left before it is removed, since Windows does not delete a current directory.
    std::filesystem::current_path(previousDir_);
    // Removed by the bytes of the names: Qt cannot name a file whose name is no UTF-8.
    if (workDir_) {
        std::error_code error;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        std::filesystem::remove_all(QFile::encodeName(workDir_->path()).toStdString(), error);
    }
    workDir_.reset();
}

void WidgetTest::AnswerFileDialog(const QString& fileName) {
    fileAnswers_.push_back(fileName);
}

void WidgetTest::CancelFileDialog() {
    fileAnswers_.push_back(std::nullopt);
}

void WidgetTest::AnswerYesNo(bool yes) {
    yesNoAnswers_.push_back(yes);
}

void WidgetTest::AnswerChoice(int button) {
    choiceAnswers_.push_back(button);
}

void WidgetTest::OnNextModal(std::function<void(QWidget*)> handler) {
    modalHandlers_.push_back(std::move(handler));
}

QString WidgetTest::WorkDir() const {
    // Empty before SetUp and after TearDown, when there is no folder.
    return workDir_ ? workDir_->path() : QString();
}

QString WidgetTest::WorkFile(const QString& name) const {
    return workDir_ ? workDir_->filePath(name) : QString();
}
