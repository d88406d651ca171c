#include "ui/back_calc_dialog.h"

#include <array>
#include <string>

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/application.h"
#include "platform/mask_edit.h"
#include "platform/printer.h"
#include "report/back_calc_page.h"
#include "report/clock_text.h"
#include "ui/pdf_export.h"

namespace {

// Clock fields as the window's start time: optional leading blank for a one-digit hour.
const QString kClockMask = QStringLiteral("!90:00;1;_");
// Measured value in per mille, two decimals.
const QString kMeasuredMask = QStringLiteral("9,99;1;_");

QString ClockFieldText(int minuteOfDay) {
    return ClockTimeText(DayClock{minuteOfDay / 60, minuteOfDay % 60});
}

TMaskEdit* ClockEdit(QWidget* parent) {
    auto* edit = new TMaskEdit(parent);
    edit->SetEditMask(kClockMask);
    edit->setFixedWidth(48);
    return edit;
}

bool PrinterFree() {
    if (!Printer().Printing())
        return true;
    MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
               QStringLiteral("Hinweis"));
    return false;
}

// The four fields with their labels (Alt letters) and units, one row each.
QGridLayout* FieldGrid(QWidget* owner, const std::array<TMaskEdit*, 4>& edits) {
    auto* fields = new QGridLayout;
    const auto row = [&](int r, const QString& label, QWidget* edit, const QString& after) {
        auto* name = new QLabel(label, owner);
        name->setBuddy(edit);
        fields->addWidget(name, r, 0);
        fields->addWidget(edit, r, 1);
        fields->addWidget(new QLabel(after, owner), r, 2);
    };
    row(0, QStringLiteral("&Tatzeit:"), edits[0], QStringLiteral("Uhr"));
    row(1, QStringLiteral("&Blutentnahme um:"), edits[1], QStringLiteral("Uhr"));
    row(2, QStringLiteral("&Messwert der Blutprobe:"), edits[2], QStringLiteral("‰"));
    row(3, QStringLiteral("T&rinkende:"), edits[3], QStringLiteral("Uhr (leer lassen, wenn unbekannt)"));
    fields->setColumnStretch(3, 1);
    return fields;
}

} // namespace

TBackCalcDialog::TBackCalcDialog(const BackCalcContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("Rückrechnung / Blutprobe"));
    setModal(true);

    MaskEditTatzeit = ClockEdit(this);
    MaskEditEntnahme = ClockEdit(this);
    MaskEditMesswert = new TMaskEdit(this);
    MaskEditMesswert->SetEditMask(kMeasuredMask);
    MaskEditMesswert->setFixedWidth(48);
    MaskEditTrinkende = ClockEdit(this);
    if (context_.DrinkingEnd)
        MaskEditTrinkende->SetText(ClockFieldText(*context_.DrinkingEnd));

    QGridLayout* fields =
        FieldGrid(this, {MaskEditTatzeit, MaskEditEntnahme, MaskEditMesswert, MaskEditTrinkende});

    BtnBerechnen = new QPushButton(QStringLiteral("Berech&nen"), this);
    BtnBerechnen->setDefault(true);
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken..."), this);
    BtnPdf = new QPushButton(QStringLiteral("Als &PDF speichern..."), this);
    BtnSchliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    BtnSchliessen->setAutoDefault(false);

    MemoSchritte = new QPlainTextEdit(this);
    MemoSchritte->setAccessibleName(QStringLiteral("Rechenschritte der Rückrechnung"));
    MemoSchritte->setReadOnly(true);
    MemoSchritte->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    LabelHinweis = new QLabel(QString::fromUtf8(kBackCalcDisclaimer), this);
    LabelHinweis->setWordWrap(true);
    QFont small = LabelHinweis->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    LabelHinweis->setFont(small);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnBerechnen);
    buttons->addStretch(1);
    buttons->addWidget(BtnDrucken);
    buttons->addWidget(BtnPdf);
    buttons->addWidget(BtnSchliessen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MemoSchritte, 1);
    layout->addWidget(LabelHinweis);
    layout->addLayout(buttons);
    resize(680, 580);

    connect(BtnBerechnen, &QPushButton::clicked, this, Guard([this] { BtnBerechnenClick(); }));
    connect(BtnDrucken, &QPushButton::clicked, this, Guard([this] { BtnDruckenClick(); }));
    connect(BtnPdf, &QPushButton::clicked, this, Guard([this] { BtnPdfClick(); }));
    connect(BtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    MaskEditTatzeit->setFocus();
}

bool TBackCalcDialog::BtnBerechnenClick() {
    const BackCalcTexts texts{MaskEditTatzeit->Text().toStdString(), MaskEditEntnahme->Text().toStdString(),
                              MaskEditMesswert->Text().toStdString(),
                              MaskEditTrinkende->Text().toStdString()};
    QString error;
    BackCalcField refused = BackCalcField::Incident;
    const std::optional<BackCalcInput> input = ParseBackCalcTexts(texts, error, &refused);
    if (!input) {
        paragraphs_.clear();
        MemoSchritte->clear();
        MessageBox(error, QStringLiteral("Hinweis"));
        TMaskEdit* const fields[] = {MaskEditTatzeit, MaskEditEntnahme, MaskEditMesswert, MaskEditTrinkende};
        fields[static_cast<int>(refused)]->setFocus();
        return false;
    }
    const BackCalcResult result = BackCalculate(*input);
    std::optional<BackCalcEstimate> estimate;
    if (context_.Bac && context_.StartClock) {
        estimate = BackCalcEstimate{*context_.StartClock,
                                    BandAtSample(*context_.Bac,
                                                 SampleMinutesSinceStart(*context_.StartClock, *input),
                                                 input->measured)};
    }
    paragraphs_ = BackCalcParagraphs(result, estimate);
    MemoSchritte->setPlainText(paragraphs_.join(QLatin1Char('\n')));
    return true;
}

void TBackCalcDialog::BtnDruckenClick() {
    if (!BtnBerechnenClick() || !PrinterFree())
        return;
    Printer().SetOutputFileName(QString());
    PrintBackCalcPage(paragraphs_, Printer());
}

void TBackCalcDialog::BtnPdfClick() {
    if (!BtnBerechnenClick() || !PrinterFree())
        return;
    SavePdfAs(this, QStringLiteral("Rückrechnung"), context_.Name, QDate::currentDate(),
              [this](TPrinter& printer) { PrintBackCalcPage(paragraphs_, printer); });
}
