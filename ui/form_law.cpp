// "&Einstellungen" / "&Rechtsordnung" and "E&xtras" / "&Atemalkoholmessung...": the case's country
// and its breath test.

#include <QAction>

#include "ui/breath_dialog.h"
#include "ui/main_window.h"

void TForm1::LawClick(Law law) {
    const std::string_view code = LawCode(law);
    law_ = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    ShowLaw();
}

void TForm1::ShowLaw() {
    if (lawActions[0] == nullptr)
        return; // the menu is not built yet
    const std::optional<Law> law = LawFromCode(law_.toStdString());
    for (std::size_t i = 0; i < lawActions.size(); ++i)
        lawActions[i]->setChecked(law && static_cast<std::size_t>(*law) == i);
}

void TForm1::BreathClick() {
    BreathDialog dialog(Inputs(), this);
    dialog.exec();
    // What was typed stays with the case, judged or not.
    const Case typed = dialog.TypedCase();
    breath_ = typed.breath;
    backCalcFields_.incident = typed.backCalc.incident;
    backCalcFields_.drinkingEnd = typed.backCalc.drinkingEnd;
}
