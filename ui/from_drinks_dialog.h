#pragma once

#include <optional>

#include "ui/steps_dialog.h"

#include <vector>

#include "engine/back_calculation.h"
#include "engine/from_drinks.h"
#include "request/case.h"

class QLabel;
class TMaskEdit;

// What the main window lends the dialog: the case (its person, its evening in use, its incident
// and file number) and the engine holding the parameters. The dialog computes the case itself.
struct FromDrinksContext {
    Case theCase;
    const Cbac* parameters = nullptr;
};

// "Hochrechnung aus Trinkmengen": the highest and the lowest value the case's evening in use gives
// at the time of an incident, step by step; printable and as a PDF page.
class FromDrinksDialog : public StepsDialog {
    Q_OBJECT

  public:
    explicit FromDrinksDialog(const FromDrinksContext& context, QWidget* parent = nullptr);

    TMaskEdit* incidentEdit = nullptr;

    // Reads the incident and shows the steps; a refused clock time turns red with its refusal as
    // tooltip and is named in a "Hinweis"; without current results a "Hinweis" says so. Returns
    // whether it calculated.
    bool Calculate() override;
    // The incident as typed, for the case (the back-calculation's "Tatzeit").
    QString Incident() const;
    // Which evening the bounds are of, as the dialog names it ("Abend: …").
    QLabel* eveningLabel = nullptr;

  private:
    void InputChanged();

    FromDrinksContext context_;
    QString shownIncident_; // the case's incident as the field first showed it
};
