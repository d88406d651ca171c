// Details of the window a user meets while typing: the whole date in its field, the result row
// keeping its height, the meal box and the mouse wheel, half a litre typed with the comma.

#include <QFontInfo>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "form_test.h"
#include "platform/mask_edit.h"

namespace {

class FieldsAndResultRow : public FormTest {
  protected:
    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }

    static void Retype(TMaskEdit* edit, const QString& keys) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
};

// A full date stays whole in its field. QLineEdit scrolls a text that does not fit while it
// paints with the cursor at the end; then the first character's place moves out at the left.
TEST_F(FieldsAndResultRow, DateFieldShowsAWholeDate) {
    TMaskEdit* date = form->MaskEditDate;
    const auto startOfText = [date] {
        const int cursor = date->cursorPosition();
        date->setCursorPosition(0);
        const int x = date->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        date->setCursorPosition(cursor);
        return x;
    };
    for (const char* typed : {"24122023", "00000000", "28082088"}) {
        SCOPED_TRACE(typed);
        Retype(date, QString::fromLatin1(typed));
        date->setCursorPosition(0);
        date->grab();
        const int unscrolled = startOfText();
        date->setCursorPosition(date->Mask().Width());
        date->grab();
        EXPECT_EQ(startOfText(), unscrolled)
            << date->EditText().toStdString() << " scrolled in a field " << date->width() << " pixels wide";
    }
    // The field and its caption stay inside their frame, side by side.
    EXPECT_LT(form->LabelDate->geometry().right(), date->x());
    EXPECT_GE(form->LabelDate->x(), form->Bevel6->x());
    EXPECT_LE(date->geometry().right(), form->Bevel6->geometry().right());
    EXPECT_EQ(date->y(), 32);
    EXPECT_EQ(date->height(), 22);
}

// The nine labels of the result row are 15 pixels high at top 177, before and after calculating.
TEST_F(FieldsAndResultRow, ResultRowKeepsItsHeightAfterEachCalculation) {
    const auto check = [this](const char* when) {
        for (QLabel* label :
             {form->Label3, form->LabelTmaxString, form->Label6, form->LabelMaxString, form->Label8,
              form->LabelMeanString, form->Label9, form->LabelMinString, form->Label17}) {
            EXPECT_EQ(label->y(), 177) << when << " " << label->text().toStdString();
            EXPECT_EQ(label->height(), 15) << when << " " << label->text().toStdString();
        }
    };
    check("at start");
    Calculate();
    check("after the first calculation");
    form->MaskEditVol2->SetText(QStringLiteral("00,50"));
    Calculate();
    check("after the second calculation");
}

// The wheel over the meal box changes the meal only while the box has the focus; otherwise
// the results stay current and the meal stays.
TEST_F(FieldsAndResultRow, WheelChangesTheMealOnlyWithFocus) {
    TComboBox* meal = form->ComboBox1;
    const auto turnWheel = [meal] {
        const QPointF inside(meal->width() / 2.0, meal->height() / 2.0);
        QWheelEvent wheel(inside, meal->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(meal, &wheel);
        ProcessEvents();
    };
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->MaskEdit1->setFocus();
    Calculate();
    ASSERT_FALSE(meal->hasFocus());
    turnWheel();
    EXPECT_EQ(meal->ItemIndex(), 1) << "without focus";
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_FALSE(meal->hasFocus()) << "the wheel does not take the focus";

    meal->setFocus();
    ASSERT_TRUE(meal->hasFocus());
    turnWheel();
    EXPECT_EQ(meal->ItemIndex(), 2) << "with focus";
    EXPECT_EQ(ResultsCurrent, 0);
}

// "0,5" typed into a drink field is half a litre: the same results as "00,50" typed in full.
TEST_F(FieldsAndResultRow, HalfALitreTypedWithTheCommaCalculates) {
    Retype(form->MaskEditVol1, QStringLiteral("00,50"));
    Calculate();
    const QString full = form->LabelMaxString->text() + u'|' + form->LabelMeanString->text() + u'|' +
                         form->LabelMinString->text();

    Retype(form->MaskEditVol1, QStringLiteral("0,5"));
    EXPECT_EQ(form->MaskEditVol1->EditText(), QStringLiteral("_0,5_"));
    EXPECT_EQ(form->MaskEditVol1->Text(), QStringLiteral(" 0,5 "));
    ASSERT_EQ(ResultsCurrent, 0);
    form->BitBtnCalc->click();
    ProcessEvents();
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(form->LabelMaxString->text() + u'|' + form->LabelMeanString->text() + u'|' +
                  form->LabelMinString->text(),
              full);
    EXPECT_EQ(form->MaskEditVol1->Text(), QStringLiteral(" 0,5 ")) << "the typed text stays as it is";
}

} // namespace
