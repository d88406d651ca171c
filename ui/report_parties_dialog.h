#pragma once

#include <QDialog>

#include "request/case.h"

class QDialogButtonBox;
class QLineEdit;

// "Angaben zum Gutachten": who writes the case report and for whom. Six text fields in a scroll
// area (so that every field stays reachable at large scaling), "OK" and "Abbrechen". A date that
// is not empty and no date "dd.mm.jjjj" is refused with a "Hinweis" and the dialog stays open.
class ReportPartiesDialog : public QDialog {
    Q_OBJECT

  public:
    ReportPartiesDialog(const CalcInputs::ReportParties& parties, QWidget* parent);

    // The fields as typed, blanks around them removed.
    CalcInputs::ReportParties Parties() const;

    QLineEdit* expertNameEdit = nullptr;
    QLineEdit* expertTitleEdit = nullptr;
    QLineEdit* expertAddressEdit = nullptr;
    QLineEdit* addresseeEdit = nullptr;
    QLineEdit* placeEdit = nullptr;
    QLineEdit* dateEdit = nullptr;
    QDialogButtonBox* buttons = nullptr;

    void accept() override;
};
