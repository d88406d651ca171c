/*
 * Collects the inputs of a back calculation, with drinks taken after the incident, and shows the
 * result as paragraphs. The constructor builds the fields, ShowKept fills them from the case and
 * ConnectChanges then starts watching them. While filling, shownKept_ records what each field
 * really displays; Fields later compares against it, so an untouched field returns the stored text
 * and an edited one its own. Calculate puts Fields into a copy of the case and either shows the
 * steps or marks the refused fields, which refusalMarked_ remembers until one of them changes or
 * the next calculation starts.
 */
#include "ui/back_calc_dialog.h"

#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "engine/bac.h"
#include "engine/from_drinks.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "report/back_calc_page.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "report/number_text.h"
#include "request/back_calc_texts.h"
#include "request/case_calculations.h"
#include "request/decimal_text.h"
#include "request/drink_presets.h"

namespace {

QString ClockFieldText(int minuteOfDay) {
    return QString::fromStdString(MinuteOfDayText(minuteOfDay));
}

TMaskEdit* ClockEdit(QWidget* parent) {
    return StepsMaskEdit(parent, kStepsClockMask);
}

QLineEdit* NumberEdit(QWidget* parent, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(56);
    return edit;
}

// Blank beginning and no amount: a row left empty.
bool IsEmptyRow(const BackCalcDialog::AfterDrinkRow& row) {
    // The chosen preset is not looked at here; AfterDrinkRowTexts checks the drink's name
    // separately.
    return IsBlankClockTime(row.begin->Text().toStdString()) &&
           IsBlankClockTime(row.end->Text().toStdString()) && row.litres->text().trimmed().isEmpty() &&
           row.percent->text().trimmed().isEmpty();
}

} // namespace

BackCalcDialog::BackCalcDialog(const BackCalcContext& context, QWidget* parent)
    : StepsDialog(QStringLiteral("Rückrechnung / Blutprobe"),
                  QStringLiteral("Rechenschritte der Rückrechnung"),
                  StepsPage{QStringLiteral("Rückrechnung"), PrintBackCalcPage}, context.theCase.name, parent),
      context_(context) {
    incidentEdit = ClockEdit(this);
    sampleEdit = ClockEdit(this);
    measuredEdit = SingleValuesEdit(this);
    drinkingEndEdit = ClockEdit(this);
    sample2Edit = ClockEdit(this);
    measured2Edit = SingleValuesEdit(this);
    fileNumberEdit = new QLineEdit(this);
    fileNumberEdit->setMaxLength(40);
    fileNumberEdit->setMinimumWidth(160);
    // Made after the file number, below which it stands: Tab reaches it there and never between
    // two text fields, where a typed blank would tick it unseen.
    serumBox =
        new QCheckBox(QStringLiteral("Ser&um/Plasma: Messwerte in g/l (geteilt durch 1,2 bzw. 1,236)"), this);
    QGridLayout* fields = FieldGrid({
        {QStringLiteral("&Tatzeit:"), incidentEdit, QStringLiteral("Uhr")},
        {QStringLiteral("&Blutentnahme um:"), sampleEdit, QStringLiteral("Uhr")},
        {QStringLiteral("&Messwert der Blutprobe:"), measuredEdit,
         QStringLiteral("‰ (g/kg), bis zu drei Nachkommastellen, oder 2 bis 6 Einzelwerte")},
        {QStringLiteral("T&rinkende:"), drinkingEndEdit, QStringLiteral("Uhr (leer lassen, wenn unbekannt)")},
        {QStringLiteral("&Zweite Blutentnahme um:"), sample2Edit,
         QStringLiteral("Uhr (leer lassen, wenn keine)")},
        {QStringLiteral("Messwert der z&weiten Probe:"), measured2Edit, QStringLiteral("‰ (g/kg)")},
        {QStringLiteral("A&ktenzeichen:"), fileNumberEdit, QStringLiteral("(freiwillig)")},
    });
    // rowCount() is taken after the grid was filled, so the box lands in a new row at the bottom,
    // across columns 1 to 3.
    fields->addWidget(serumBox, fields->rowCount(), 1, 1, 3);
    Arrange(fields, BuildAfterDrinks(), 720, 720);
    // Filling comes before connecting, so showing the kept texts does not count as a change by the
    // user.
    ShowKept();
    ConnectChanges();
    incidentEdit->setFocus();
}

QGroupBox* BackCalcDialog::BuildAfterDrinks() {
    auto* box = new QGroupBox(QStringLiteral("&Nachtrunk (nach der Tat)"), this);
    auto* grid = new QGridLayout(box);
    const QStringList heads{QStringLiteral("Getränk"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                            QStringLiteral("Liter"), QStringLiteral("Vol.-%")};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(new QLabel(heads[c], box), 0, c);
    for (int r = 0; r < kMostAfterDrinks; ++r) {
        AfterDrinkRow& row = afterDrinkRows[static_cast<std::size_t>(r)];
        row.preset = new QComboBox(box);
        // Entry 0 stands for the user's own figures, which shifts the presets by one: list index 3
        // is DrinkPresets()[2].
        row.preset->addItem(QStringLiteral("(eigene Angabe)"));
        for (const DrinkPreset& preset : DrinkPresets())
            row.preset->addItem(QString::fromUtf8(preset.name));
        row.preset->setAccessibleName(QStringLiteral("Nachtrunk %1: Getränk").arg(r + 1));
        row.begin = ClockEdit(box);
        row.end = ClockEdit(box);
        row.litres = NumberEdit(box, 6);
        row.percent = NumberEdit(box, 5);
        const std::array<QWidget*, 5> cells{row.preset, row.begin, row.end, row.litres, row.percent};
        for (int c = 0; c < 5; ++c)
            grid->addWidget(cells[static_cast<std::size_t>(c)], r + 1, c);
        // The activated signal comes only from a choice by the user, so setCurrentIndex in
        // ShowKept does not overwrite kept litres and percent. The lambda outlives the loop: row
        // refers to the element of afterDrinkRows, while r is copied.
        connect(row.preset, &QComboBox::activated, this, Guard([this, &row, r](int index) {
                    if (index < 1 || index > static_cast<int>(DrinkPresets().size()))
                        return;
                    const DrinkPreset& preset = DrinkPresets()[static_cast<std::size_t>(index - 1)];
                    afterDrinkNames_[static_cast<std::size_t>(r)] = QString::fromUtf8(preset.name);
                    row.litres->setText(ShortDecimalText(preset.litres));
                    row.percent->setText(ShortDecimalText(preset.percent));
                    // setText does not emit textEdited, so the change has to be reported by hand.
                    // One field is enough, since the marks of a refused drink are cleared
                    // together.
                    InputChanged(row.litres);
                }));
    }
    // Column 5 holds no cell and takes up the spare width, which keeps the five input columns
    // together on the left.
    grid->setColumnStretch(5, 1);
    return box;
}

// The order matters for the end of drinking: ShowKeptText records the blank field first and the
// proposal is set afterwards. Edited therefore sees a difference, and Fields returns the proposal
// instead of the kept blank.
void BackCalcDialog::ShowKept() {
    const CalcInputs::BackCalcFields& kept = context_.theCase.backCalc;
    ShowKeptText(incidentEdit, kept.incident);
    ShowKeptText(sampleEdit, kept.sample);
    ShowKeptText(measuredEdit, kept.measured);
    ShowKeptText(drinkingEndEdit, kept.drinkingEnd);
    ShowKeptText(fileNumberEdit, kept.fileNumber);
    ShowKeptText(sample2Edit, kept.sample2);
    ShowKeptText(measured2Edit, kept.measured2);
    serumBox->setChecked(kept.serum);
    for (std::size_t r = 0; r < afterDrinkRows.size(); ++r) {
        // Rows without a stored drink are filled from an empty DrinkLogRow, so they too get their
        // entry in shownKept_.
        const DrinkLogRow stored = r < kept.afterDrinks.size() ? kept.afterDrinks[r] : DrinkLogRow{};
        AfterDrinkRow& row = afterDrinkRows[r];
        ShowKeptText(row.begin, stored.begin);
        ShowKeptText(row.end, stored.end);
        ShowKeptText(row.litres, stored.litres);
        ShowKeptText(row.percent, stored.percent);
        afterDrinkNames_[r] = stored.name;
        // findText gives -1 for a name that is not in the list; the box then shows entry 0, while
        // afterDrinkNames_ still holds the stored name, so it is not lost.
        const int preset = row.preset->findText(stored.name);
        row.preset->setCurrentIndex(preset > 0 ? preset : 0);
    }
    // A typed end of drinking stays; an empty one is proposed from the evening, and the proposal
    // shown is the value the dialog calculates with and gives back.
    if (IsBlankClockTime(kept.drinkingEnd.toStdString()) && context_.drinkingEnd)
        drinkingEndEdit->SetText(ClockFieldText(*context_.drinkingEnd));
}

void BackCalcDialog::ShowKeptText(QLineEdit* field, const QString& kept) {
    auto* masked = qobject_cast<TMaskEdit*>(field);
    if (masked != nullptr) {
        masked->SetText(kept);
    } else {
        // A longer kept text than typing allows is shown whole; typing stays within the limit
        // only where the text fits it.
        field->setMaxLength(std::max(field->maxLength(), static_cast<int>(kept.size())));
        // setText cuts at the maximum length, so the limit has to be raised first: a kept text of
        // 8 characters in the litres field, made for 6, raises its limit to 8.
        field->setText(kept);
    }
    // What the field displays is recorded, not what was stored, because a mask may alter the text.
    // Recording the stored text would make such a field look edited at once.
    const QString shown = ShownText(field);
    shownKept_.emplace_back(field, shown);
    if (shown.trimmed() != kept.trimmed())
        field->setToolTip(QStringLiteral("Gespeichert ist „%1“; das Feld kann es so nicht zeigen. Der "
                                         "gespeicherte Text bleibt unverändert, bis Sie das Feld ändern.")
                              .arg(kept));
}

// Recording and comparing both read through here. Reading a masked field one way when recording
// and another way when comparing could make an untouched field look edited.
QString BackCalcDialog::ShownText(const QLineEdit* field) {
    const auto* masked = qobject_cast<const TMaskEdit*>(field);
    return masked != nullptr ? masked->Text() : field->text();
}

QString BackCalcDialog::FieldText(const QLineEdit* field, const QString& kept, bool trimBlanks) const {
    QString text = ShownText(field);
    // The kept text is returned before any trimming, so its trailing blanks survive. Only an
    // edited value loses them: "0,85 " becomes "0,85", while leading blanks stay.
    if (!Edited(field))
        return kept;
    while (trimBlanks && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Compares contents, not keystrokes: a field changed and then typed back to what was shown counts
// as unedited and gives the kept text again. A field that was never recorded counts as edited.
bool BackCalcDialog::Edited(const QLineEdit* field) const {
    const auto shown = std::find_if(shownKept_.begin(), shownKept_.end(),
                                    [field](const auto& entry) { return entry.first == field; });
    return shown == shownKept_.end() || shown->second != ShownText(field);
}

void BackCalcDialog::ConnectChanges() {
    std::vector<TMaskEdit*> masked{incidentEdit, sampleEdit, drinkingEndEdit, sample2Edit};
    // clicked, like textEdited below, reports only the user's action and not a value set by the
    // program.
    connect(serumBox, &QCheckBox::clicked, this, Guard([this] { InputChanged(serumBox); }));
    std::vector<QLineEdit*> plain{fileNumberEdit, measuredEdit, measured2Edit};
    for (AfterDrinkRow& row : afterDrinkRows) {
        masked.insert(masked.end(), {row.begin, row.end});
        plain.insert(plain.end(), {row.litres, row.percent});
    }
    for (TMaskEdit* edit : masked)
        connect(edit, &TMaskEdit::Change, this, Guard([this, edit] { InputChanged(edit); }));
    for (QLineEdit* edit : plain)
        connect(edit, &QLineEdit::textEdited, this, Guard([this, edit] { InputChanged(edit); }));
}

void BackCalcDialog::InputChanged(QWidget* field) {
    // Any change makes the shown steps stale, but refusal marks go only when the changed field is
    // one of those marked.
    MarkStale();
    // Once changed, the field gives its own text: the note on the kept one goes.
    if (auto* edit = qobject_cast<QLineEdit*>(field);
        edit != nullptr && Edited(edit) && edit->toolTip().startsWith(QStringLiteral("Gespeichert ist")))
        edit->setToolTip(QString());
    // A drink's fields are refused together and cleared together.
    if (std::find(refusalMarked_.begin(), refusalMarked_.end(), field) != refusalMarked_.end())
        ClearRefusalMarks();
}

void BackCalcDialog::ClearRefusalMarks() {
    for (QWidget* widget : refusalMarked_)
        ClearRefused(widget);
    refusalMarked_.clear();
}

// Maps a refusal to the fields to be marked. The list is never empty, which MarkRefused relies on
// when it takes the first one for the focus.
std::vector<QWidget*> BackCalcDialog::RefusalFields(BackCalcField field, int drink) const {
    switch (field) {
    case BackCalcField::Incident:
        return {incidentEdit};
    case BackCalcField::Sample:
        return {sampleEdit};
    case BackCalcField::Measured:
        return {measuredEdit};
    case BackCalcField::DrinkingEnd:
        return {drinkingEndEdit};
    case BackCalcField::Sample2:
        return {sample2Edit};
    case BackCalcField::Measured2:
        return {measured2Edit};
    // These two have no single field here and go on to the row of the given drink.
    case BackCalcField::DrinkingStart:
    case BackCalcField::AfterDrink:
        break;
    }
    // A drink number outside the rows is pulled to the nearest one, so -1 gives the first row and
    // the array is not indexed out of range.
    const std::size_t r = static_cast<std::size_t>(std::clamp(drink, 0, kMostAfterDrinks - 1));
    const AfterDrinkRow& row = afterDrinkRows[r];
    return {row.begin, row.end, row.litres, row.percent};
}

void BackCalcDialog::MarkRefused(const BackCalcRefusal& refusal, const QString& text) {
    const std::vector<QWidget*> fields = RefusalFields(refusal.field, refusal.drink);
    for (QWidget* field : fields) {
        ::MarkRefused(field, text);
        // Appends to the list, so Calculate empties it before a new attempt.
        refusalMarked_.push_back(field);
    }
    ClearSteps();
    MessageBox(text, QStringLiteral("Hinweis"));
    // For a drink this is its beginning, the first of the four marked fields.
    fields.front()->setFocus();
}

bool BackCalcDialog::Calculate() {
    ClearRefusalMarks();
    // Works on a copy because context_ must keep the texts as stored: Fields reads them from there
    // for each unedited field, also in later calculations.
    Case theCase = context_.theCase;
    theCase.backCalc = Fields();
    const CaseBackCalc outcome = BackCalcOfCase(theCase, context_.parameters);
    // A missing result has to come with a refusal, since it is dereferenced without a check.
    if (!outcome.result) {
        MarkRefused(*outcome.refusal, BackCalcRefusalText(*outcome.refusal));
        return false;
    }
    const BackCalcCase backCalcCase{theCase.name, theCase.date, fileNumberEdit->text()};
    ShowSteps(BackCalcPageParagraphs(backCalcCase, *outcome.result, outcome.estimate),
              BackCalcFactsParagraphs(*outcome.result));
    return true;
}

CalcInputs::BackCalcFields BackCalcDialog::Fields() const {
    // A field left as it was shown gives back the kept text byte for byte, whatever its mask
    // made of it. The value fields have room for a third decimal; a value with two is kept as
    // typed.
    const CalcInputs::BackCalcFields& kept = context_.theCase.backCalc;
    // The values are matched to the members of BackCalcFields by position. Most are QString, so
    // two swapped lines would still compile and store texts under the wrong field.
    return {FieldText(incidentEdit, kept.incident),
            FieldText(sampleEdit, kept.sample),
            FieldText(measuredEdit, kept.measured, true),
            FieldText(drinkingEndEdit, kept.drinkingEnd),
            FieldText(fileNumberEdit, kept.fileNumber),
            FieldText(sample2Edit, kept.sample2),
            FieldText(measured2Edit, kept.measured2, true),
            serumBox->isChecked(),
            AfterDrinkRowTexts()};
}

// Gives the drinks back for storing. If nothing was edited the stored list is returned as it is; a
// single change in any row rebuilds the list, and in it the untouched fields still give their
// stored text through FieldText.
std::vector<DrinkLogRow> BackCalcDialog::AfterDrinkRowTexts() const {
    const std::vector<DrinkLogRow>& kept = context_.theCase.backCalc.afterDrinks;
    bool edited = false;
    for (std::size_t r = 0; r < afterDrinkRows.size(); ++r) {
        const AfterDrinkRow& row = afterDrinkRows[r];
        // A row beyond the stored ones compares with an empty name, so picking a preset there
        // counts as an edit even before anything is typed.
        const QString keptName = r < kept.size() ? kept[r].name : QString();
        edited = edited || Edited(row.begin) || Edited(row.end) || Edited(row.litres) ||
                 Edited(row.percent) || afterDrinkNames_[r] != keptName;
    }
    if (!edited)
        return kept; // rows and count as stored
    std::vector<DrinkLogRow> rows;
    std::size_t used = 0;
    for (std::size_t r = 0; r < afterDrinkRows.size(); ++r) {
        const AfterDrinkRow& row = afterDrinkRows[r];
        const DrinkLogRow stored = r < kept.size() ? kept[r] : DrinkLogRow{};
        // A clock field left empty is kept as no time, as the drink log keeps it.
        const auto clock = [this](const TMaskEdit* edit, const QString& keptText) {
            // Only a clock field the user emptied becomes an empty string; an untouched one keeps
            // its stored text, even if that is a blank mask.
            const QString text = FieldText(edit, keptText);
            return Edited(edit) && IsBlankClockTime(text.toStdString()) ? QString() : text;
        };
        rows.push_back({clock(row.begin, stored.begin), clock(row.end, stored.end),
                        FieldText(row.litres, stored.litres), FieldText(row.percent, stored.percent),
                        afterDrinkNames_[r]});
        // Ends up one past the last row with content, so gaps stay: with rows 0 and 2 filled and
        // row 1 empty, used is 3 and the empty row is kept in between. A row with only a drink
        // name counts as filled.
        if (!IsEmptyRow(row) || !afterDrinkNames_[r].isEmpty())
            used = r + 1;
    }
    // With more stored drinks than rows in the dialog, none of the dialog's rows may be dropped,
    // or the drinks appended below would move up and appear in other rows next time.
    if (kept.size() > afterDrinkRows.size())
        used = afterDrinkRows.size();
    // Cuts off the empty rows at the end; used is never larger than the number of rows built, so
    // nothing is added.
    rows.resize(used);
    // Rows beyond the dialog's stay as stored.
    for (std::size_t r = afterDrinkRows.size(); r < kept.size(); ++r)
        rows.push_back(kept[r]);
    return rows;
}
