// The main window's keyboard: an Alt letter for every field label and button, the Tab order in
// reading order, Enter to calculate and "Datei > Beenden".

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "ui/main_window.h"

namespace {

// Puts the Alt letter into a caption without changing its width: `letter` is the position of
// the character that gets the underline.
void Underline(QAbstractButton* button, int letter) {
    QString text = button->text();
    button->setText(text.insert(letter, QLatin1Char('&')));
}

void LabelFor(QLabel* label, int letter, QWidget* field) {
    QString text = label->text();
    label->setText(text.insert(letter, QLatin1Char('&')));
    label->setBuddy(field);
}

} // namespace

// The letters differ from each other and from the menu bar's (D, E, X, I, H); where the caption
// holds no free letter the umlaut of a German keyboard serves ("&über", "m&ännlich", "Gr&öße").
void TForm1::SetKeyboardAccess() {
    Underline(RadioButtonMode1, 0);          // Ü
    Underline(RadioButtonMode2, 0);          // W
    LabelFor(LabelName, 1, EditName);        // A
    LabelFor(LabelDate, 3, MaskEditDate);    // U
    LabelFor(LabelGewicht, 1, MaskEdit1);    // K, after the leading blank
    LabelFor(massToLabel, 4, massToEdit);    // Z: no letter of "bis" is free
    LabelFor(LabelHight, 2, MaskEditHight);  // Ö
    LabelFor(LabelAge, 2, MaskEditAge);      // T
    Underline(RadioButtonFem, 6);            // C
    Underline(RadioButtonMale, 1);           // Ä
    LabelFor(Label18, 5, ComboBox1);         // F
    LabelFor(Label4, 0, MaskEditVol1);       // M
    LabelFor(Label10, 2, MaskEditVol2);      // N
    LabelFor(Label14, 3, MaskEditVol3);      // G
    LabelFor(Label2, 0, MaskEditProz1);      // V
    LabelFor(Label12, 1, MaskEditProz2);     // O
    LabelFor(Label16, 2, MaskEditProz3);     // L
    LabelFor(Label20, 1, MaskEdit2);         // R
    LabelFor(Label24, 0, MaskEditStartZeit); // S
    // The button shows its caption in its picture; Alt+B presses it as the underline would.
    BitBtnCalc->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));

    // Enter calculates wherever the focus is in the window, as the default button of a dialog.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(keys, this);
        connect(enter, &QShortcut::activated, this, Guard([this] { BitBtnCalc->click(); }));
    }
}

void TForm1::SetTabOrder() {
    // Reading order: the mode, name and date, the body data, the sex, the meal, the three drinks
    // column by column, the drinking period, the start time and last the button.
    QWidget* const order[] = {RadioButtonMode1, RadioButtonMode2, EditName,          MaskEditDate,
                              MaskEdit1,        massToEdit,       MaskEditHight,     MaskEditAge,
                              RadioButtonFem,   RadioButtonMale,  ComboBox1,         MaskEditVol1,
                              MaskEditProz1,    MaskEditVol2,     MaskEditProz2,     MaskEditVol3,
                              MaskEditProz3,    MaskEdit2,        MaskEditStartZeit, BitBtnCalc};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}
