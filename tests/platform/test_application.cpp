/*
 * Exercises how messages and escaped exceptions reach the user, and which font the application
 * uses when Arial is absent. An exception takes one of two routes to a box: through Guard around a
 * signal handler, or through the application's event delivery when a widget's own event handling
 * throws. Both routes end in an entry in the messages list, captioned with the application title.
 * One test puts the real message box back and clicks it away. The font test changes process-wide
 * state, so it saves the font first and restores it at the end.
 */
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/seams.h"
#include "platform/shipped_fonts.h"

#include "tests/support/widget_test.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class ApplicationTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Error boxes take this title as their caption, while a plain MessageBox call brings its
        // own.
        SetApplicationTitle(QStringLiteral("ZECHOLIN"));
    }
};

TEST_F(ApplicationTest, MessageBoxGoesThroughTheSeam) {
    MessageBox(QStringLiteral("Bitte erst Daten eingeben, berechnen und dann drucken"),
               QStringLiteral("Hinweis"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Bitte erst Daten eingeben, berechnen und dann drucken"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
}

TEST_F(ApplicationTest, GuardShowsTheErrorAbandonsTheHandlerAndKeepsGoing) {
    QPushButton button;
    QLineEdit input(QStringLiteral("abc"));
    int finished = 0;
    // "abc" makes StrToInt throw, so the increment is skipped and finished stays 0. The exception
    // has to stop inside Guard, because Qt does not support exceptions passing through signal
    // delivery.
    QObject::connect(&button, &QAbstractButton::clicked, &button, Guard([&] {
        StrToInt(input.text());
        ++finished;
    }));
    button.click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("'abc' ist kein gültiger Integerwert."));
    EXPECT_EQ(messages[0].caption, QStringLiteral("ZECHOLIN"));
    EXPECT_EQ(finished, 0);

    input.setText(QStringLiteral("62"));
    button.click(); // the window stays usable
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ApplicationTest, GuardPassesSignalArgumentsWhenTheHandlerTakesThem) {
    QLineEdit edit;
    QString seen;
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, Guard([&](const QString& text) { seen = text; }));
    edit.setText(QStringLiteral("1,72"));
    EXPECT_EQ(seen, QStringLiteral("1,72"));

    // The first handler stays connected and runs again for "x". An int carries no message text, so
    // the general wording is expected.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, Guard([] { throw 42; }));
    edit.setText(QStringLiteral("x"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Unbekannter Fehler."));
}

TEST_F(ApplicationTest, FullStopIsAddedAsTheOldDisplayDid) {
    // The last character decides: 't' (0x74) sorts after the full stop (0x2E) and gets one, '!'
    // (0x21) and ')' (0x29) do not. Empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"'x' ist kein gültiger Gleitkommawert", "'x' ist kein gültiger Gleitkommawert."},
        {"Schon ein Punkt.", "Schon ein Punkt."},
        {"Kein Drucker verfügbar ...", "Kein Drucker verfügbar ..."},
        {"Achtung!", "Achtung!"}, // characters sorting before the full stop get none
        {"(siehe oben)", "(siehe oben)"},
        {"Größe", "Größe."},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ExceptionMessage(std::runtime_error(text)).toStdString(), shown);
    }
}

// A widget whose event handling throws, as a handler not connected through Guard would.
class ThrowingWidget : public QWidget {
  protected:
    // Only the User event throws; others take the normal path, so each test event yields exactly
    // one message.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Fehler im Ereignis");
        return QWidget::event(event);
    }
};

TEST_F(ApplicationTest, NotifyIsTheLastNet) {
    ThrowingWidget widget;
    QEvent event(QEvent::User);
    // sendEvent delivers at once and leaves ownership with the caller, so a stack event will do.
    // The false result means the event counts as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&widget, &event));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Fehler im Ereignis."));
    EXPECT_EQ(messages[0].caption, QStringLiteral("ZECHOLIN"));

    // The queue takes ownership of a posted event, hence the new. The count then rises from 1 to
    // 2.
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User)); // through the event loop
    ProcessEvents();
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ApplicationTest, RealBoxesHaveOneOkButtonAndTheErrorIconOnlyForErrors) {
    CurrentSeams().messageBox = DefaultMessageBox;
    struct Seen {
        QString text, caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Seen> seen;
    // The values are copied before the click, since the box may be gone when they are checked. The
    // click ends the modal loop; without it the call under test would not return.
    const auto inspect = [&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
        box->button(QMessageBox::Ok)->click();
    };
    // Has to be arranged before the call, which blocks while the box is open.
    OnNextModal(inspect);
    MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
               QStringLiteral("Hinweis"));
    OnNextModal(inspect);
    ShowException(EConvertError(QStringLiteral("'' ist kein gültiger Integerwert")));

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen[1].text, QStringLiteral("'' ist kein gültiger Integerwert."));
    EXPECT_EQ(seen[1].caption, QStringLiteral("ZECHOLIN"));
    EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
}

} // namespace

namespace {

// Without Arial on the system, the shipped twin is the face of the window's menus and dialogs as
// well as of the pages; with Arial nothing changes.
TEST_F(ApplicationTest, ShippedFacesStandInForTheWindowsFaceWithoutArial) {
    const QString face = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    if (!QFile::exists(face))
        GTEST_SKIP() << "Nur mit Liberation Sans: " << face.toStdString();
    ASSERT_TRUE(QDir(WorkDir()).mkdir(QStringLiteral("fonts")));
    ASSERT_TRUE(QFile::copy(face, WorkFile(QStringLiteral("fonts/LiberationSans-Regular.ttf"))));
    const QFont before = QApplication::font();
    // Asked before the shipped fonts are loaded, so the answer describes the system alone.
    const bool arial = QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive);
    EXPECT_GE(UseShippedFontsFrom(WorkFile(QStringLiteral("fonts"))), 1);
    QMenu menu;
    if (arial) {
        EXPECT_EQ(QApplication::font(), before);
    } else {
        EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(QFontInfo(menu.font()).family(), QStringLiteral("Liberation Sans"));
        // Only the family may change; the size stays.
        EXPECT_EQ(QApplication::font().pointSizeF(), before.pointSizeF());
    }
    // The application font outlives this test, so later ones would otherwise inherit the
    // replacement.
    QApplication::setFont(before);
}

} // namespace
