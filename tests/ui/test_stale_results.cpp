// Which changes make the shown results stale (grey labels, chart without curves, no current
// results) and which do not, and the switch between the two modes.

#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "form_test.h"
#include "platform/mask_edit.h"

namespace {

// Starts from a calculated form: the results are current and the chart has red curve pixels.
// Without this a test could find "stale" results that had never been current.
class StaleResults : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
        ASSERT_GT(RedPlotPixels(), 0);
    }

    // Checks the visible signs together with the flag: label colour, and red pixels in the chart.
    // The fixed "0,64" is the maximum for the starting inputs, so this helper fits only while the
    // last calculation was made with them.
    void ExpectStale(bool stale, const std::string& what) {
        EXPECT_EQ(ResultsCurrent, stale ? 0 : 1) << what;
        for (QLabel* label : ResultLabels()) {
            EXPECT_EQ(FontColor(label), stale ? clGray : clBlack) << what;
        }
        if (stale) {
            EXPECT_EQ(RedPlotPixels(), 0) << what;
        } else {
            EXPECT_GT(RedPlotPixels(), 0) << what;
        }
        // Stale results keep their texts.
        EXPECT_EQ(form->LabelMaxString->text(), "0,64") << what;
        EXPECT_TRUE(form->LabelWidmarkVal->isVisible()) << what;
    }
};

// Typing into a field as the user does: select all, type the new digits.
void Type(QLineEdit* edit, const QString& keys) {
    edit->setFocus();
    // With the old text selected, the first key replaces it; otherwise the digits would mix with
    // what is there.
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// One change to a freshly calculated form, and whether it must make the results stale.
struct ChangeCase {
    const char* name;
    std::function<void(TForm1&)> change;
    bool stale;
};

// What counts is a changed input of the calculation. Setting a field's text in code counts like
// typing, but setting the same "62" again does not. The meal differs: a key press in the box marks
// the results stale, while selecting an entry in code leaves them current.
TEST_F(StaleResults, InputChangesMarkTheResultsStaleNameDateAndStartTimeDoNot) {
    const ChangeCase cases[] = {
        {"body mass", [](TForm1& f) { Type(f.MaskEdit1, "70"); }, true},
        {"height", [](TForm1& f) { f.MaskEditHight->SetText("1,80"); }, true},
        {"age", [](TForm1& f) { f.MaskEditAge->SetText("40"); }, true},
        {"drinking period", [](TForm1& f) { Type(f.MaskEdit2, "90"); }, true},
        {"litres 1", [](TForm1& f) { f.MaskEditVol1->SetText("00,50"); }, true},
        {"percent 1", [](TForm1& f) { f.MaskEditProz1->SetText("04,00"); }, true},
        {"litres 2", [](TForm1& f) { f.MaskEditVol2->SetText("00,30"); }, true},
        {"percent 2", [](TForm1& f) { f.MaskEditProz2->SetText("12,00"); }, true},
        {"litres 3", [](TForm1& f) { f.MaskEditVol3->SetText("00,02"); }, true},
        {"percent 3", [](TForm1& f) { f.MaskEditProz3->SetText("40,00"); }, true},
        {"meal", [](TForm1& f) { QTest::keyClick(f.ComboBox1, Qt::Key_Down); }, true},
        {"female", [](TForm1& f) { QTest::mouseClick(f.RadioButtonFem, Qt::LeftButton); }, true},
        {"name", [](TForm1& f) { Type(f.EditName, "Erika Muster"); }, false},
        {"date", [](TForm1& f) { Type(f.MaskEditDate, "24121998"); }, false},
        {"start time", [](TForm1& f) { Type(f.MaskEditStartZeit, "2030"); }, false},
        {"meal set in code", [](TForm1& f) { f.ComboBox1->SetItemIndex(3); }, false},
        {"same text again", [](TForm1& f) { f.MaskEdit1->SetText("62"); }, false},
    };
    for (const ChangeCase& c : cases) {
        // Each case starts from fresh, current results.
        StopForm();
        // A new form brings back the starting inputs, which the "0,64" in ExpectStale depends on.
        // SetUp ran just once for the whole table, so its calculation is repeated here.
        StartForm();
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1) << c.name;
        c.change(*form);
        ProcessEvents();
        ExpectStale(c.stale, c.name);
    }
}

TEST_F(StaleResults, MaleAfterFemaleIsAChangeToo) {
    form->RadioButtonFem->click();
    // Choosing female has made the results stale, so they are calculated again. Only then can the
    // click on male show an effect of its own.
    form->BitBtnCalc->click();
    ASSERT_EQ(ResultsCurrent, 1);
    QTest::mouseClick(form->RadioButtonMale, Qt::LeftButton);
    EXPECT_EQ(ResultsCurrent, 0);
}

// The rows build on each other, as the form is not restarted between them: after "female", the
// click on the general mode must leave female checked. Their order therefore matters.
TEST_F(StaleResults, SexAndModeButtonsAreSeparateGroups) {
    struct Case {
        const char* name;
        TRadioButton* TForm1::*click;
        bool fem, male, mode1, mode2;
    };
    const Case cases[] = {
        {"female", &TForm1::RadioButtonFem, true, false, true, false},
        {"general mode", &TForm1::RadioButtonMode2, true, false, false, true},
        {"male", &TForm1::RadioButtonMale, false, true, false, true},
        {"individual mode", &TForm1::RadioButtonMode1, false, true, true, false},
    };
    for (const Case& c : cases) {
        // The smart pointer has no operator for member pointers, hence the dereference before the
        // button is picked.
        QTest::mouseClick((*form).*c.click, Qt::LeftButton);
        EXPECT_EQ(form->RadioButtonFem->Checked(), c.fem) << c.name;
        EXPECT_EQ(form->RadioButtonMale->Checked(), c.male) << c.name;
        EXPECT_EQ(form->RadioButtonMode1->Checked(), c.mode1) << c.name;
        EXPECT_EQ(form->RadioButtonMode2->Checked(), c.mode2) << c.name;
    }
}

TEST_F(StaleResults, ModeSwitchHidesOrShowsHeightAndAge) {
    QWidget* const individual[] = {form->MaskEditHight, form->MaskEditAge, form->LabelHight, form->LabelAge};

    form->RadioButtonMode2->click();
    EXPECT_EQ(GeneralWidmarkMode, 1);
    for (QWidget* w : individual) {
        EXPECT_FALSE(w->isVisible());
    }
    ExpectStale(true, "to general");

    // A click on the checked button changes nothing, not even fresh results.
    form->BitBtnCalc->click();
    // Makes sure that the results are current again, so that the repeated click below has
    // something it could wrongly spoil.
    ASSERT_EQ(ResultsCurrent, 1);
    form->RadioButtonMode2->click();
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(GeneralWidmarkMode, 1);

    form->RadioButtonMode1->click();
    EXPECT_EQ(GeneralWidmarkMode, 0);
    for (QWidget* w : individual) {
        EXPECT_TRUE(w->isVisible());
    }
    // Checked directly rather than through ExpectStale, because the last calculation used the
    // general mode and its maximum need not be "0,64".
    EXPECT_EQ(ResultsCurrent, 0);
    EXPECT_EQ(RedPlotPixels(), 0);
}

TEST_F(StaleResults, ModeSetBeforeTheButtonIsCheckedChangesNothingMore) {
    // As the session restore does: the mode first, then the check of the matching button.
    GeneralWidmarkMode = 1;
    // The mode already matches the button, so checking it counts as no switch: the results stay
    // current and the height field stays visible. Code that sets the mode first must therefore
    // hide or show the fields itself.
    form->RadioButtonMode2->SetChecked(true);
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_TRUE(form->MaskEditHight->isVisible());
}

// With 7 the mode matches neither button. The two clicks must still end in mode 0 with the height
// field showing, so the switch may not rely on the old value being 0 or 1.
TEST_F(StaleResults, StrayModeValueDoesNotLockTheSwitch) {
    GeneralWidmarkMode = 7;
    form->RadioButtonMode2->click();
    form->RadioButtonMode1->click();
    EXPECT_EQ(GeneralWidmarkMode, 0);
    EXPECT_TRUE(form->MaskEditHight->isVisible());
}

} // namespace
