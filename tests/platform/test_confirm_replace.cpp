// Asking before an export replaces an existing file.

#include "platform/confirm_replace.h"
#include "platform/seams.h"

#include "tests/support/widget_test.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

using ConfirmReplaceTest = WidgetTest;

// WriteOnly creates the file or empties an existing one. ASSERT_TRUE leaves only this helper, so
// after a failed open the calling test runs on, with the failure recorded.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
}

TEST_F(ConfirmReplaceTest, NoFileNoQuestion) {
    EXPECT_TRUE(ConfirmReplace(WorkFile("neu.pdf")));
    // A link that leads nowhere replaces nothing either.
    std::filesystem::create_symlink("fehlt.pdf", WorkFile("link.pdf").toStdString());
    EXPECT_TRUE(ConfirmReplace(WorkFile("link.pdf")));
    // One check for both calls above: the record is not emptied between them, so a question from
    // either would show up here.
    EXPECT_TRUE(questions.empty());
}

TEST_F(ConfirmReplaceTest, ExistingFileIsReplacedOnlyAfterJa) {
    const QString path = WorkFile("Report N. N. 2026-12-15.pdf");
    Touch(path);
    for (const bool yes : {true, false}) {
        // Without this the second pass would count two questions and fail the size check below.
        questions.clear();
        AnswerYesNo(yes);
        EXPECT_EQ(ConfirmReplace(path), yes);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, QStringLiteral("Die Datei „%1“ existiert bereits. Ersetzen?").arg(path));
        EXPECT_EQ(questions[0].caption, QStringLiteral("Hinweis"));
    }
    EXPECT_TRUE(messages.empty());
}

// The real question box: "Ja" and "Nein", and Enter alone answers "Nein".
TEST_F(ConfirmReplaceTest, RealQuestionBoxDefaultsToNein) {
    const struct {
        bool clickJa;
        bool expected;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        QStringList buttons;
        // Set up before the call, because DefaultAskYesNo does not return until its box is
        // answered; the handler runs while the box is open.
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Nein"));
            if (c.clickJa) {
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QStringLiteral("&Ja"))
                        button->click();
            } else {
                // Sent to the box and not to a button, so that the default button has to decide
                // the answer.
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        EXPECT_EQ(DefaultAskYesNo(QStringLiteral("Ersetzen?"), QStringLiteral("Hinweis")), c.expected);
        // Qt arranges message box buttons by platform style, so the order in which they were
        // collected is not fixed.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    }
}

} // namespace
