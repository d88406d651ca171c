/*
 * Checks how the controls tell a choice made by the user from a value set in code, and how they
 * lay out and draw. A radio button reports a click when it becomes checked, even from code, while
 * the combo box reports a change only for the user's choice; signal spies count both. The status
 * bar is tested through panel rectangles and grabbed images, the label colours through a pair of
 * free functions.
 */
#include "platform/colors.h"
#include "platform/controls.h"

#include "tests/support/widget_test.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

using ControlsTest = WidgetTest;

TEST_F(ControlsTest, RadioButtonClickFiresWhenItBecomesChecked) {
    QWidget group;
    auto* male = new TRadioButton(QStringLiteral("männlich"), &group);
    auto* female = new TRadioButton(QStringLiteral("weiblich"), &group);
    female->move(0, 20);
    // Done before the spies exist, since checking in code already sends a click that would spoil
    // the counts below.
    male->SetChecked(true);
    group.show();
    QSignalSpy maleClicks(male, &TRadioButton::Click);
    QSignalSpy femaleClicks(female, &TRadioButton::Click);

    female->SetChecked(true); // in code: runs the click handler
    EXPECT_TRUE(female->Checked());
    EXPECT_FALSE(male->Checked());
    EXPECT_EQ(femaleClicks.count(), 1);
    EXPECT_EQ(maleClicks.count(), 0) << "the button unchecked by the group gets no click";

    female->SetChecked(true); // no change, no click
    EXPECT_EQ(femaleClicks.count(), 1);

    QTest::mouseClick(male, Qt::LeftButton); // the user
    EXPECT_TRUE(male->Checked());
    EXPECT_EQ(maleClicks.count(), 1);
    QTest::mouseClick(male, Qt::LeftButton); // already checked: nothing happens
    EXPECT_EQ(maleClicks.count(), 1);

    male->SetChecked(false); // the program may uncheck the checked button; no click
    EXPECT_FALSE(male->Checked());
    EXPECT_FALSE(female->Checked());
    EXPECT_EQ(maleClicks.count(), 1);
    // Qt refuses to uncheck the checked button of an exclusive group, so SetChecked(false) has to
    // get round that rule. The exclusivity must be on again afterwards, or both buttons could
    // later be checked together.
    EXPECT_TRUE(male->autoExclusive());
    female->SetChecked(true);
    EXPECT_FALSE(male->Checked());
}

// Tab reaches a group of radio buttons at its checked button, in that button's own place of the
// tab order; the unchecked buttons of the group are no tab stops.
TEST_F(ControlsTest, TabStopsAtTheCheckedRadioButtonOfAGroup) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* first = new TRadioButton(QStringLiteral("weiblich"), &window);
    auto* between = new QLineEdit(&window);
    auto* second = new TRadioButton(QStringLiteral("männlich"), &window);
    auto* after = new QLineEdit(&window);
    // The later button is the checked one, so the walk has to pass over first, although first
    // comes earlier in the tab order.
    second->SetChecked(true);
    window.show();
    before->setFocus();
    ProcessEvents();

    const auto tab = [&](Qt::Key key) {
        // The key goes to whichever widget has the focus now, so each call takes one step from
        // where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), key);
        ProcessEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(tab(Qt::Key_Tab), between);
    EXPECT_EQ(tab(Qt::Key_Tab), second);
    EXPECT_EQ(tab(Qt::Key_Tab), after);
    EXPECT_EQ(tab(Qt::Key_Backtab), second);
    EXPECT_EQ(tab(Qt::Key_Backtab), between);

    // Checking the other button moves the tab stop with it.
    first->SetChecked(true);
    before->setFocus();
    ProcessEvents();
    EXPECT_EQ(tab(Qt::Key_Tab), first);
    EXPECT_EQ(tab(Qt::Key_Tab), between);
    EXPECT_EQ(tab(Qt::Key_Tab), after);
}

TEST_F(ControlsTest, ComboBoxChangeFiresOnlyForTheUsersChoice) {
    TComboBox box;
    box.addItems({QStringLiteral("leerer Magen"), QStringLiteral("kleine Mahlzeit"),
                  QStringLiteral("normale Mahlzeit"), QStringLiteral("große Mahlzeit")});
    QSignalSpy changes(&box, &TComboBox::Change);

    box.SetItemIndex(-1);
    EXPECT_EQ(box.ItemIndex(), -1);
    box.SetItemIndex(1);
    EXPECT_EQ(box.ItemIndex(), 1);
    box.SetItemIndex(7); // no such item: nothing selected
    EXPECT_EQ(box.ItemIndex(), -1);
    box.SetItemIndex(1);
    EXPECT_EQ(changes.count(), 0) << "ItemIndex set in code fires nothing";

    QTest::keyClick(&box, Qt::Key_Down); // the user picks the next item
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(changes.count(), 1);

    // Qt sends activated even when the user picks the current item again, so the box has to
    // compare: 2 after 2 is no change, 0 after 2 is one.
    emit box.activated(2); // the user picks the item that is already selected
    EXPECT_EQ(changes.count(), 1);
    emit box.activated(0);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ControlsTest, StatusBarPanelsAndTheLastTakingTheRest) {
    TStatusBar bar;
    bar.resize(632, 19);
    bar.AddPanel(220, Qt::AlignLeft);
    bar.AddPanel(50, Qt::AlignLeft);
    bar.AddPanel(90, Qt::AlignHCenter);
    bar.AddPanel(50, Qt::AlignHCenter);
    bar.AddPanel(50, Qt::AlignHCenter);
    ASSERT_EQ(bar.PanelCount(), 5);
    EXPECT_EQ(bar.PanelRect(0), QRect(0, 0, 220, 19));
    EXPECT_EQ(bar.PanelRect(3), QRect(360, 0, 50, 19));
    // Panels 0 to 3 take 220 + 50 + 90 + 50 = 410 pixels; the last gets 632 - 410 = 222 and not
    // the 50 it was added with.
    EXPECT_EQ(bar.PanelRect(4), QRect(410, 0, 222, 19));

    const QImage before = bar.grab().toImage();
    bar.SetPanelText(4, QStringLiteral("BAK Initialisierung: Auto"));
    // With five panels, 9 is out of range: the text is dropped, and reading it back gives an empty
    // string.
    bar.SetPanelText(9, QStringLiteral("ignored"));
    EXPECT_EQ(bar.PanelText(4), QStringLiteral("BAK Initialisierung: Auto"));
    EXPECT_EQ(bar.PanelText(9), QString());
    const QImage after = bar.grab().toImage();
    // Text set in panel 4 must leave the pixels of panel 0 as they were.
    EXPECT_EQ(before.copy(bar.PanelRect(0)), after.copy(bar.PanelRect(0)));
    EXPECT_NE(before.copy(bar.PanelRect(4)), after.copy(bar.PanelRect(4))) << "the text is drawn in panel 4";
}

TEST_F(ControlsTest, FontColourOfALabel) {
    QLabel label(QStringLiteral("0,64"));
    SetFontColor(&label, clGray);
    EXPECT_EQ(FontColor(&label), QColor(128, 128, 128));
    SetFontColor(&label, clBlack);
    EXPECT_EQ(FontColor(&label), QColor(0, 0, 0));
    EXPECT_EQ(clSilver, QColor(192, 192, 192));
}

} // namespace
