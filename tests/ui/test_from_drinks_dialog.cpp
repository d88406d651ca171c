// "E&xtras" > "Hochrechnung aus Trinkmengen": the bounds at the incident from the drinks of the
// case's evening, and the refusals of the person and of the incident field.

#include <QPlainTextEdit>
#include <QPushButton>

#include "form_test.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "tests/support/qstring_print.h"
#include "ui/from_drinks_dialog.h"

namespace {

using FromDrinksDialogTest = FormTest;

TEST_F(FromDrinksDialogTest, BoundsFromTheWindowsDrinks) {
    // A refused person gives no bounds.
    const QString mass = form->MaskEdit1->Text();
    form->MaskEdit1->SetText(QStringLiteral("0"));
    WithDialogFrom<FromDrinksDialog>(form->fromDrinksAction, [&](FromDrinksDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Hochrechnung aus Trinkmengen");
        dialog.incidentEdit->SetText(QStringLiteral("21:00"));
        dialog.calculateButton->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith("Hochrechnung aus Trinkmengen: ohne Person und Abend"));
        EXPECT_TRUE(dialog.stepsText->toPlainText().isEmpty());
    });
    messages.clear();
    form->MaskEdit1->SetText(mass);
    ASSERT_EQ(ResultsCurrent, 0);
    WithDialogFrom<FromDrinksDialog>(form->fromDrinksAction, [&](FromDrinksDialog& dialog) {
        dialog.incidentEdit->SetText(QStringLiteral("24:00"));
        dialog.calculateButton->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(dialog.incidentEdit->toolTip(), messages[0].text);
        // 1 l at 5 % (40 g) from 19:00 to 20:00 for the design man: at 21:00
        // 0,9 x 40 / (0,7831 x 62) - 0,2 = 0,5415 -> 0,55.
        dialog.incidentEdit->SetText(QStringLiteral("21:00"));
        dialog.calculateButton->click();
        EXPECT_EQ(messages.size(), 1u);
        const QString text = dialog.stepsText->toPlainText();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Ergebnis zur Tatzeit 21:00 Uhr: Höchstwert 0,55 ‰, Mindestwert "
                                         "0,00 ‰.")))
            << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Person: N. N. Datum der Tat:"))) << text.toStdString();
    });
}

// The one mark of a refused field: red with the refusal as tooltip, and on the next keystroke
// black again with the tooltip the field had before; in the window's dialogs alike.
TEST_F(FromDrinksDialogTest, ARefusedFieldIsMarkedAndClearedWithItsHint) {
    WithDialogFrom<FromDrinksDialog>(form->fromDrinksAction, [&](FromDrinksDialog& dialog) {
        TMaskEdit* field = dialog.incidentEdit;
        field->setToolTip(QStringLiteral("Uhrzeit der Tat"));
        field->SetText(QStringLiteral("25:00"));
        dialog.calculateButton->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Tatzeit: „25:00“ ist keine Uhrzeit (0:00 bis 23:59)."));
        EXPECT_EQ(field->toolTip(), messages[0].text);
        EXPECT_EQ(FontColor(field), clRed);
        // A second refusal replaces the first; the hint before either stays.
        field->SetText(QStringLiteral("24:30"));
        dialog.calculateButton->click();
        EXPECT_EQ(field->toolTip(), QStringLiteral("Tatzeit: „24:30“ ist keine Uhrzeit (0:00 bis 23:59)."));
        field->SetText(QStringLiteral("21:00")); // as typing it would
        EXPECT_EQ(FontColor(field), clBlack);
        EXPECT_EQ(field->toolTip(), QStringLiteral("Uhrzeit der Tat"));
    });
}

} // namespace
