#pragma once

#include <optional>

#include "ui/steps_dialog.h"

#include <vector>

#include "engine/back_calculation.h"
#include "engine/from_drinks.h"

class TMaskEdit;

// What the main window lends the dialog: the case's person and the drinks of its evening in use
// (the three drinks over the drinking period from "Start um", or the drink log), computed from the
// case when the dialog opens, and the case for the page.
struct FromDrinksContext {
    std::optional<WidmarkRange> person; // none: the person or the evening is refused
    std::vector<GramsDrink> drinks;     // as the bounds count them
    int startClock = 0;                 // the evening's start of drinking, minute of the day
    QString name;                       // the window's name field: the person, and the proposed PDF name
    QString date;                       // the window's date field: the date of the incident
};

// "Hochrechnung aus Trinkmengen": the highest and the lowest value the window's drinks give at the
// time of an incident, step by step; printable and as a PDF page.
class FromDrinksDialog : public StepsDialog {
    Q_OBJECT

  public:
    explicit FromDrinksDialog(const FromDrinksContext& context, QWidget* parent = nullptr);

    TMaskEdit* incidentEdit = nullptr;

    // Reads the incident and shows the steps; a refused clock time turns red with its refusal as
    // tooltip and is named in a "Hinweis"; without current results a "Hinweis" says so. Returns
    // whether it calculated.
    bool Calculate() override;

  private:
    void InputChanged();

    FromDrinksContext context_;
    bool refused_ = false;
};
