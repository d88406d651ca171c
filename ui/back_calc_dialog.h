#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/back_calculation.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "request/calc_request.h"
#include "ui/steps_dialog.h"

class Cbac;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class TMaskEdit;

// What the main window lends the dialog: the case (the person, the evening in use, the dialog's
// inputs kept since it was last closed) and the engine whose parameters the dialog computes the
// case's curves with; nothing needs calculating in the window first.
struct BackCalcContext {
    Case theCase;
    const Cbac* parameters = nullptr;
    std::optional<int> drinkingEnd; // proposed end of drinking: the end of the evening's last drink
};

// "Rückrechnung / Blutprobe": the measured value of a blood sample back-calculated to the time
// of the incident, step by step, less post-incident drinking, and held against the band of the
// estimate when the window has current results. The text can be printed or saved as a PDF page.
class BackCalcDialog : public StepsDialog {
    Q_OBJECT

  public:
    explicit BackCalcDialog(const BackCalcContext& context, QWidget* parent = nullptr);

    struct AfterDrinkRow {
        QComboBox* preset = nullptr; // fills litres and per cent
        TMaskEdit* begin = nullptr;
        TMaskEdit* end = nullptr; // may stay empty: at its beginning
        QLineEdit* litres = nullptr;
        QLineEdit* percent = nullptr;
    };

    TMaskEdit* incidentEdit = nullptr;
    TMaskEdit* sampleEdit = nullptr;
    QLineEdit* measuredEdit = nullptr;    // one value or the lab's single values
    TMaskEdit* drinkingEndEdit = nullptr; // may stay empty: unknown
    TMaskEdit* sample2Edit = nullptr;     // a second sample, may stay empty
    QLineEdit* measured2Edit = nullptr;
    QCheckBox* serumBox = nullptr;       // the values are serum or plasma ethanol in g/l
    QLineEdit* fileNumberEdit = nullptr; // "Aktenzeichen", optional
    std::array<AfterDrinkRow, kMostAfterDrinks> afterDrinkRows;

    // Reads the fields and shows the steps. A refused input turns red with the refusal as its
    // tooltip, is named in a "Hinweis" and gets the focus; the text is then emptied. Returns
    // whether it calculated.
    bool Calculate() override;
    // The fields as they are, for the window to keep.
    // The post-incident rows up to the last one used, each with its drink's name.
    CalcInputs::BackCalcFields Fields() const;

  private:
    QGroupBox* BuildAfterDrinks();
    void ShowKept();
    // Shows a kept text and notes what the field showed of it; a text the field cannot show as it
    // stands gets a tooltip saying so.
    void ShowKeptText(QLineEdit* field, const QString& kept);
    static QString ShownText(const QLineEdit* field);
    // The field's text once it was changed since the dialog showed the kept one, else the kept
    // text itself; `trimBlanks` drops a value field's unfilled places at the end.
    QString FieldText(const QLineEdit* field, const QString& kept, bool trimBlanks = false) const;
    bool Edited(const QLineEdit* field) const;
    void ConnectChanges();
    void InputChanged(QWidget* field);
    void ClearRefusalMarks();
    void MarkRefused(const BackCalcRefusal& refusal, const QString& text);
    std::vector<QWidget*> RefusalFields(BackCalcField field, int drink) const;
    std::vector<DrinkLogRow> AfterDrinkRowTexts() const;

    BackCalcContext context_;
    // Each row's drink name as stored or chosen from the presets; kept unchanged otherwise.
    std::array<QString, kMostAfterDrinks> afterDrinkNames_;
    // The fields marked as refused (platform/controls.h keeps their hints).
    std::vector<QWidget*> refusalMarked_;
    // Each field and what it showed of its kept text when the dialog opened.
    std::vector<std::pair<const QLineEdit*, QString>> shownKept_;
};
