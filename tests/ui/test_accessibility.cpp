// The accessibility tree as a screen reader reads it: every control of the main window and of each
// dialog (limits, back-calculation, about, help) has a German name, and the chart describes its
// peaks.

#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QTextBrowser>

#include "platform/chart/slg_graph.h"
#include "platform/help.h"
#include "platform/mask_edit.h"
#include "platform/seams.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/about_box.h"
#include "ui/back_calc_dialog.h"
#include "ui/globals.h"
#include "ui/limits_dialog.h"

namespace {

// The roles a user operates or reads a value from.
bool IsControl(QAccessible::Role role) {
    // An allow-list: a role that is missing here is skipped without a report, so a window with a
    // new kind of control is covered only once its role is added. StaticText is in it because the
    // result labels are read, not operated.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Chart:
        return true;
    default:
        return false;
    }
}

// Every control below `window` that has no name, described by its class and object name.
QStringList ControlsWithoutName(QWidget* window) {
    QStringList missing;
    // Held in a std::function because the lambda calls itself by name, which one declared with
    // auto could not do.
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        // child() may return null, and the depth limit ends the descent should a tree lead back
        // into itself. Nodes below level 40 are not examined.
        if (node == nullptr || depth > 40)
            return;
        // Trimming makes a name of blanks alone count as missing.
        if (IsControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            // An accessible element need not have a QObject behind it; then only the role number
            // identifies it in the report.
            QObject* object = node->object();
            missing << QStringLiteral("%1 %2 (role %3)")
                           .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
                                object ? object->objectName() : QString())
                           .arg(node->role());
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return missing;
}

// The widget needs an accessible interface, since the result is used unchecked.
QString NameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

class Accessibility : public FormTest {};

TEST_F(Accessibility, MainWindowHasNoControlWithoutNameAndTheChartDescribesItsPeaks) {
    // Comparing with an empty list, instead of testing for emptiness, prints the nameless controls
    // when the test fails.
    EXPECT_EQ(ControlsWithoutName(form.get()), QStringList());
    EXPECT_EQ(NameOf(form->MaskEdit1), "Körpermasse in kg");
    EXPECT_EQ(NameOf(form->LabelTmaxString), "Maximum nach ca.");
    EXPECT_EQ(NameOf(form->BitBtnCalc), "Berechnen");
    // Fetched once and asked three times, so the description has to follow the state of the chart
    // and not the moment of the query.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form->Graph1);
    EXPECT_EQ(chart->text(QAccessible::Description), "Keine aktuellen Kurven: bitte berechnen.");

    form->BitBtnCalc->click();
    ProcessEvents();
    // Stops here if the calculation did not go through, as the figures below would then mean
    // nothing.
    ASSERT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(
        chart->text(QAccessible::Description),
        "Obere, mittlere und untere Kurve ab Trinkbeginn 19:00 Uhr. Maximum nach ca. 120 min: obere Kurve "
        "0,64 Promille, mittlere 0,52 Promille, untere 0,41 Promille.");
    // New inputs: the curves are gone, and the description says so.
    form->MaskEdit1->SetText(QStringLiteral("80"));
    ProcessEvents();
    EXPECT_EQ(chart->text(QAccessible::Description), "Keine aktuellen Kurven: bitte berechnen.");
}

TEST_F(Accessibility, EachDialogHasNoControlWithoutName) {
    form->BitBtnCalc->click();
    ProcessEvents();
    struct Case {
        const char* name;
        QAction* action;
    };
    const Case cases[] = {{"limits", form->limitsAction}, {"back-calculation", form->backCalcAction}};
    for (const Case& c : cases) {
        // Starts non-empty, so a dialog that never opens fails the comparison below instead of
        // passing as one without gaps.
        QStringList missing = {QStringLiteral("dialog never shown")};
        // Registered before trigger(), because a modal dialog holds up the caller until it is
        // closed; the handler therefore has to close it as well.
        OnNextModal([&](QWidget* modal) {
            missing = ControlsWithoutName(modal);
            modal->close();
        });
        c.action->trigger();
        ProcessEvents();
        EXPECT_EQ(missing, QStringList()) << c.name;
    }

    // Built directly and shown without a modal loop, so it needs no handler and goes away at the
    // end of the test.
    TAboutBox about;
    about.show();
    ProcessEvents();
    EXPECT_EQ(ControlsWithoutName(&about), QStringList()) << "about";

    // The default viewer is put in place before the first help command, so that there is a real
    // window to walk through.
    CurrentSeams().helpViewer = DefaultHelpViewer;
    SetHelpFile(QStringLiteral("ZECHOLIN_BEDIENUNG_HELP1.HLP"));
    HelpCommand(HELP_CONTENTS, 0);
    ProcessEvents();
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_EQ(ControlsWithoutName(HelpViewerWindow()), QStringList()) << "help";
    HelpCommand(HELP_QUIT, 0);
    ProcessEvents();
}

} // namespace
