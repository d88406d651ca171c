#pragma once

#include <optional>
#include <utility>

#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "request/case.h"
#include "ui/steps_dialog.h"

class Cbac;
class QLineEdit;
class TMaskEdit;

// What the main window lends the dialog: the case, whose person the dialog computes with the
// parameters of `parameters` (nothing needs calculating in the window first), and its start time
// when the user gave one.
struct AmountContext {
    Case theCase;
    const Cbac* parameters = nullptr;
    std::optional<int> drinkingStart; // "Start um", minute of the day, when typed or loaded
    QString name;                     // the window's name field, for the proposed PDF name
    QString person;                   // "Person: …", the paragraph that names whom it is for
};

// "Trinkmenge aus Messwert": the least and the most ethanol that lead to a measured value, and
// the same as beer, wine and schnapps, step by step; printable and as a PDF page.
class AmountDialog : public StepsDialog {
    Q_OBJECT

  public:
    explicit AmountDialog(const AmountContext& context, QWidget* parent = nullptr);

    QLineEdit* measuredEdit = nullptr; // one value or the lab's single values
    TMaskEdit* sampleEdit = nullptr;
    TMaskEdit* drinkingStartEdit = nullptr;

    // Reads the fields and shows the steps; a refused input turns red with its refusal as tooltip,
    // is named in a "Hinweis" and gets the focus. Returns whether it calculated.
    bool Calculate() override;
    // The measured value and the sample time as typed, where both are given; for the case.
    std::optional<std::pair<QString, QString>> Sample() const;

  private:
    void InputChanged();
    void MarkRefused(QLineEdit* field, const QString& text);
    std::optional<AmountInput> ReadInput();

    AmountContext context_;
    QLineEdit* refused_ = nullptr;
};
