/*
 * Edits the expert, the addressee, the place and the date of a case report as plain text. The
 * constructor fills the fields from the parties passed in, and Parties reads them back trimmed, so
 * the caller's data is not changed by the dialog itself. The only input checked is the date:
 * accept keeps the dialog open until the date is empty or valid.
 */
#include "ui/report_parties_dialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/application.h"

namespace {

// Each field gets its accessible name here because its visible label is shorter or carries an Alt
// letter.
QLineEdit* Field(QWidget* parent, const QString& text, const QString& name) {
    auto* edit = new QLineEdit(text, parent);
    edit->setAccessibleName(name);
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

ReportPartiesDialog::ReportPartiesDialog(const CalcInputs::ReportParties& parties, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Angaben zum Gutachten"));
    setModal(true);
    // Created without a parent; the scroll area takes ownership when it receives the page through
    // setWidget below.
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // A label too long to sit beside its field, such as the addressee's, moves above it instead of
    // squeezing the field.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    expertNameEdit = Field(page, parties.expertName, QStringLiteral("Name der/des Sachverständigen"));
    expertTitleEdit = Field(page, parties.expertTitle, QStringLiteral("Titel und Fachgebiet"));
    expertAddressEdit =
        Field(page, parties.expertAddress, QStringLiteral("Anschrift der/des Sachverständigen"));
    addresseeEdit = Field(page, parties.addressee, QStringLiteral("Empfänger des Gutachtens"));
    placeEdit = Field(page, parties.place, QStringLiteral("Ort der Unterschrift"));
    dateEdit = Field(page, parties.date, QStringLiteral("Datum des Gutachtens"));
    dateEdit->setPlaceholderText(QStringLiteral("TT.MM.JJJJ, leer: heute"));
    // addRow with a text label makes the field the label's buddy, so the letter after "&" moves
    // the focus there. The letters must stay distinct among the six rows and the two buttons: N,
    // T, A, E, r, D, O and b.
    form->addRow(QStringLiteral("&Name:"), expertNameEdit);
    form->addRow(QStringLiteral("&Titel, Fachgebiet:"), expertTitleEdit);
    form->addRow(QStringLiteral("&Anschrift:"), expertAddressEdit);
    form->addRow(QStringLiteral("&Empfänger (Gericht, Staatsanwaltschaft, Kanzlei):"), addresseeEdit);
    form->addRow(QStringLiteral("O&rt:"), placeEdit);
    form->addRow(QStringLiteral("&Datum:"), dateEdit);
    auto* note = new QLabel(QStringLiteral("Die Angaben eröffnen das Gutachten; Ort, Datum und Name "
                                           "stehen über der Unterschriftszeile. Name, Titel und Anschrift "
                                           "bleiben für den nächsten Fall stehen."),
                            page);
    note->setWordWrap(true);
    form->addRow(note);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("A&bbrechen"));
    // "OK" runs through this class's accept, so the date check stands between the button and the
    // closing of the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportPartiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportPartiesDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
}

// The values are passed by position, so their order must match that of the fields in
// ReportParties. A swap would still compile, since all six are strings.
CalcInputs::ReportParties ReportPartiesDialog::Parties() const {
    return {expertNameEdit->text().trimmed(),    expertTitleEdit->text().trimmed(),
            expertAddressEdit->text().trimmed(), addresseeEdit->text().trimmed(),
            placeEdit->text().trimmed(),         dateEdit->text().trimmed()};
}

// Checks the trimmed date, the same text Parties returns. An empty date passes, "12.03.2026"
// passes, and "31.02.2026" is refused because QDate knows no such day. After a refusal the focus
// returns to the date and the typed text stays for correction.
void ReportPartiesDialog::accept() {
    const QString date = dateEdit->text().trimmed();
    if (!date.isEmpty() && !QDate::fromString(date, QStringLiteral("dd.MM.yyyy")).isValid()) {
        MessageBox(QStringLiteral("Das Datum „%1“ ist kein Datum TT.MM.JJJJ (z. B. 12.03.2026); leer "
                                  "bleibt das Datum des Tages, an dem das Gutachten erstellt wird.")
                       .arg(date),
                   QStringLiteral("Hinweis"));
        dateEdit->setFocus();
        return;
    }
    QDialog::accept();
}
