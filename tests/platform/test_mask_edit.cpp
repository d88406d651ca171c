#include "platform/mask_edit.h"

#include "tests/support/widget_test.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The masks of the main window.
const QString kDate = QStringLiteral("!99/99/9999;1;_");
const QString kMass = QStringLiteral("909;0; ");
const QString kHeight = QStringLiteral("9,09;1; ");
const QString kDrink = QStringLiteral("99,99;1;_");
const QString kPeriod = QStringLiteral("999;0; ");
const QString kStart = QStringLiteral("!90:00;1;_");

class MaskEditTest : public WidgetTest {
  protected:
    // Selects everything and types, as a user replacing the field's content.
    static void Retype(TMaskEdit& edit, const QString& keys) {
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
    }
};

TEST_F(MaskEditTest, AssignedTextsAreFormattedIntoTheMask) {
    struct Case {
        QString mask;
        const char* assigned;
        const char* text;    // what the program reads back
        const char* display; // what the user sees
    };
    const Case cases[] = {
        {kDate, "  .  .    ", "  .  .    ", "__.__.____"},
        {kDate, "24.12.2026", "24.12.2026", "24.12.2026"},
        {kDate, "1.2.2026", " 1. 2.2026", "_1._2.2026"}, // "!" puts the blanks in front
        {kDate, "", "  .  .    ", "__.__.____"},
        {kMass, "62", "62", "62 "},
        {kMass, "350", "350", "350"},
        {kMass, "1234", "123", "123"},
        {kMass, "", "", "   "},
        {kMass, "6a2", "6 2", "6 2"}, // a character the position refuses leaves it empty
        {kHeight, "1,72", "1,72", "1,72"},
        {kHeight, "1.72", "1,72", "1,72"}, // full width: the literal stands whatever is given
        {kHeight, "2", "2,  ", "2,  "},
        {kHeight, "", " ,  ", " ,  "},
        {kDrink, "01,00", "01,00", "01,00"},
        {kDrink, "00,00", "00,00", "00,00"},
        {kDrink, "", "  ,  ", "__,__"},
        {kDrink, "0,5", "0 ,5 ", "0_,5_"},
        {kPeriod, "60", "60", "60 "},
        {kPeriod, "4321", "432", "432"},
        {kPeriod, "0", "0", "0  "},
        {kStart, "19:00", "19:00", "19:00"},
        {kStart, "9:00", " 9:00", "_9:00"},
        {kStart, "", "  :  ", "__:__"},
        {kStart, "ab:cd", "  :  ", "__:__"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask.toStdString() << " <- \"" << c.assigned << "\"");
        TMaskEdit edit;
        edit.SetEditMask(c.mask);
        edit.SetText(QString::fromUtf8(c.assigned));
        EXPECT_EQ(edit.Text().toStdString(), c.text);
        EXPECT_EQ(edit.EditText().toStdString(), c.display);
        EXPECT_EQ(edit.maxLength(), edit.Mask().Width());
    }
}

TEST_F(MaskEditTest, TypingOverwritesInPlaceAndSkipsLiterals) {
    struct Case {
        QString mask;
        const char* initial;
        const char* keys;
        const char* text;
        const char* display = nullptr; // what the user sees, where it matters
    };
    const Case cases[] = {
        {kDate, "  .  .    ", "24122026", "24.12.2026"},
        {kMass, "62", "75", "75"},
        {kMass, "62", "8", "8"},
        {kMass, "62", "x", "62"}, // refused: nothing changes
        {kHeight, "1,72", "185", "1,85"},
        {kHeight, "1,72", "1,9", "1,9 "}, // typing the comma steps over it
        {kDrink, "01,00", "0050", "00,50"},
        {kDrink, "01,00", "00,50", "00,50", "00,50"}, // typed in full: exactly as typed
        // Most people type half a litre as "0,5": the comma moves the digits typed so far right
        // up to it, so the text reads as a number with blanks only around it.
        {kDrink, "01,00", "0,5", " 0,5 ", "_0,5_"},
        {kDrink, "01,00", "1,5", " 1,5 ", "_1,5_"},
        {kDrink, "01,00", "5,25", " 5,25", "_5,25"},
        {kDrink, "01,00", ",5", "  ,5 ", "__,5_"},
        {kDrink, "01,00", "12,5", "12,5 ", "12,5_"},
        {kHeight, "1,72", "1,8", "1,8 ", "1,8 "},
        {kPeriod, "60", "120", "120"},
        {kPeriod, "60", "43210", "432"}, // the field is full after three digits
        {kStart, "19:00", "2015", "20:15"},
        // With "!" the separator moves the group's digits to the right: what was typed as
        // "9:30" reads " 9:30" (a clock time), not "9 :30".
        {kStart, "19:00", "9:30", " 9:30"},
        {kStart, "19:00", "7:3", " 7:3 "},
        {kDate, "  .  .    ", "1.2.2026", " 1. 2.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask.toStdString() << " typed \"" << c.keys << "\"");
        TMaskEdit edit;
        edit.SetEditMask(c.mask);
        edit.SetText(QString::fromUtf8(c.initial));
        Retype(edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit.Text().toStdString(), c.text);
        if (c.display != nullptr) {
            EXPECT_EQ(edit.EditText().toStdString(), c.display);
        }
    }
}

TEST_F(MaskEditTest, TypingInTheMiddleReplacesOneCharacter) {
    TMaskEdit edit;
    edit.SetEditMask(kDrink);
    edit.SetText(QStringLiteral("01,00"));
    edit.setCursorPosition(1);
    QTest::keyClicks(&edit, QStringLiteral("25"));
    EXPECT_EQ(edit.Text(), QStringLiteral("02,50"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    // The comma typed before a full group of digits steps over the comma and keeps them; the
    // decimals typed behind it replace the old ones.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral(",7"));
    EXPECT_EQ(edit.Text(), QStringLiteral("02,7 "));
}

// Wherever the caret stands in a group of digits (clicked, or Home), a number typed there
// replaces the group: typed "1,5" is 1,5 and "0,5" is 0,5, never 11,50 or 01,50. A number typed
// in full stays exactly as typed.
TEST_F(MaskEditTest, ANumberTypedIntoAGroupReplacesIt) {
    struct Case {
        QString mask;
        const char* initial;
        int caret; // -1: the Home key from the end of the field
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {kDrink, "01,00", 0, "1,5", " 1,5 "},
        {kDrink, "01,00", -1, "1,5", " 1,5 "},
        {kDrink, "01,00", 1, "1,5", " 1,5 "},
        {kDrink, "11,50", 0, "0,5", " 0,5 "},
        {kDrink, "11,50", -1, "0,5", " 0,5 "},
        {kDrink, "11,50", 1, "0,5", " 0,5 "},
        {kDrink, "01,75", 0, "12,5", "12,5 "},
        {kDrink, "01,75", 0, ",5", "01,5 "},
        {kDrink, "01,75", 3, "25", "01,25"},
        {kDrink, "01,75", 0, "01,00", "01,00"},
        {kDrink, "01,75", -1, "0050", "00,50"},
        {kDrink, "01,00", 1, "25", "02,50"}, // digits typed in the middle overwrite one by one
        {kHeight, "1,72", 0, "1,8", "1,8 "},
        {kMass, "62", 0, "8", "8"},
        {kMass, "62", -1, "75", "75"},
        {kMass, "62", 1, "5", "65"},
        {kPeriod, "120", 0, "45", "45"},
        {kStart, "19:00", 0, "9:30", " 9:30"},
        {kStart, "19:00", -1, "2015", "20:15"},
        {kStart, "19:45", 1, "7:3", " 7:3 "},
        {kDate, "01.01.2000", 0, "24.12.2026", "24.12.2026"},
        {kDate, "24.12.2026", -1, "1.2.2026", " 1. 2.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask.toStdString() << " \"" << c.initial << "\" caret "
                                        << c.caret << " typed \"" << c.keys << "\"");
        TMaskEdit edit;
        edit.SetEditMask(c.mask);
        edit.SetText(QString::fromUtf8(c.initial));
        if (c.caret < 0) {
            edit.setCursorPosition(edit.Mask().Width());
            QTest::keyClick(&edit, Qt::Key_Home);
        } else {
            edit.setCursorPosition(c.caret);
        }
        QTest::keyClicks(&edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit.Text().toStdString(), c.text);
    }
}

// A click ends a run of typing: the digit typed after it, at a group's first position, starts
// a new number there instead of running on.
TEST_F(MaskEditTest, AClickStartsANewNumber) {
    TMaskEdit edit;
    edit.SetEditMask(kDrink);
    edit.SetText(QStringLiteral("01,75"));
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("12"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(2, edit.height() / 2));
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12,5 "));
}

TEST_F(MaskEditTest, BackspaceAndDeleteEmptyPositionsButKeepLiterals) {
    TMaskEdit edit;
    edit.SetEditMask(kStart);
    edit.SetText(QStringLiteral("19:00"));
    edit.setCursorPosition(5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), QStringLiteral("19:  "));
    QTest::keyClick(&edit, Qt::Key_Backspace); // steps over the colon
    EXPECT_EQ(edit.Text(), QStringLiteral("1 :  "));
    EXPECT_EQ(edit.EditText(), QStringLiteral("1_:__"));
    QTest::keyClicks(&edit, QStringLiteral("845"));
    EXPECT_EQ(edit.Text(), QStringLiteral("18:45"));

    TMaskEdit mass;
    mass.SetEditMask(kMass);
    mass.SetText(QStringLiteral("62"));
    mass.setCursorPosition(0);
    QTest::keyClick(&mass, Qt::Key_Delete);
    EXPECT_EQ(mass.Text(), QStringLiteral(" 2"));
    mass.selectAll();
    QTest::keyClick(&mass, Qt::Key_Delete);
    EXPECT_EQ(mass.Text(), QString());
    EXPECT_EQ(mass.EditText(), QStringLiteral("   "));
}

TEST_F(MaskEditTest, PasteGoesThroughTheMaskLikeTyping) {
    TMaskEdit edit;
    edit.SetEditMask(kHeight);
    edit.SetText(QStringLiteral("1,72"));
    QApplication::clipboard()->setText(QStringLiteral("185"));
    edit.selectAll();
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.Text(), QStringLiteral("1,85"));
}

// The masked fields' own menu (cut and paste go through the mask) names its entries as Qt's
// menu of the plain fields does.
TEST_F(MaskEditTest, ContextMenuNamesItsEntriesAsQtDoes) {
    TMaskEdit edit;
    edit.SetEditMask(kDrink);
    edit.show();
    QStringList entries;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = edit.findChild<QMenu*>(); menu != nullptr && menu->isVisible()) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text();
            menu->close();
        }
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &event);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                                    QStringLiteral("&Einfügen"), QStringLiteral("&Alles auswählen")}));
}

TEST_F(MaskEditTest, ChangeFiresForEveryChangeOfTheTextAndOnlyThen) {
    TMaskEdit edit;
    edit.SetEditMask(kMass);
    edit.SetText(QStringLiteral("62"));
    QSignalSpy spy(&edit, &TMaskEdit::Change);

    edit.SetText(QStringLiteral("62"));
    EXPECT_EQ(spy.count(), 0) << "same text";
    edit.SetText(QStringLiteral("70"));
    EXPECT_EQ(spy.count(), 1);
    edit.setCursorPosition(1);
    QTest::keyClicks(&edit, QStringLiteral("0"));
    EXPECT_EQ(spy.count(), 1) << "0 typed over 0";
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(spy.count(), 2);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(spy.count(), 2) << "refused character";
    EXPECT_EQ(edit.Text(), QStringLiteral("705"));
}

TEST_F(MaskEditTest, EscapedLiteralsSeparatorsAndRightAlignment) {
    struct Case {
        const char* mask;
        const char* assigned;
        const char* text;
    };
    const Case cases[] = {
        {"\\A99;1;_", "A12", "A12"},     {"\\A99;0;_", "12", "12"},
        {"!999;0; ", "5", "5"},          // right-aligned, leading blanks dropped
        {"99/99;1;_", "01.02", "01.02"}, // "/" is the German date separator; save and blank default
        {"99:99", "12:34", "12:34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " <- \"" << c.assigned << "\"");
        TMaskEdit edit;
        edit.SetEditMask(QString::fromUtf8(c.mask));
        edit.SetText(QString::fromUtf8(c.assigned));
        EXPECT_EQ(edit.Text().toStdString(), c.text);
    }
    TMaskEdit right;
    right.SetEditMask(QStringLiteral("!999;0; "));
    right.SetText(QStringLiteral("5"));
    EXPECT_EQ(right.EditText(), QStringLiteral("  5"));
}

TEST_F(MaskEditTest, WithoutMaskItIsAPlainEdit) {
    TMaskEdit edit;
    QSignalSpy spy(&edit, &TMaskEdit::Change);
    edit.SetText(QStringLiteral("N. N."));
    EXPECT_EQ(edit.Text(), QStringLiteral("N. N."));
    EXPECT_EQ(spy.count(), 1);
    edit.SetText(QStringLiteral("N. N."));
    EXPECT_EQ(spy.count(), 1);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.Text(), QStringLiteral("N. N.x"));
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
