// The window and every dialog at a scale of 2 (QT_SCALE_FACTOR=2, as a 4K screen at 200 % gives):
// every visible control lies inside its window, and the window inside the screen.

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/about_box.h"

namespace {

// Set before the application object exists; the test's environment sets it too.
const bool kScaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

// Every visible control of `window` whose rectangle reaches outside the window's, by class, name
// and rectangle in the window's coordinates.
QStringList ControlsOutside(QWidget* window) {
    QStringList outside;
    const QRect inner = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow() || child->size().isEmpty())
            continue;
        // A control inside a scrolled view lies inside the view's scrolled canvas.
        bool scrolled = false;
        for (QWidget* parent = child->parentWidget(); parent && parent != window;
             parent = parent->parentWidget())
            scrolled = scrolled || parent->objectName() == QStringLiteral("qt_scrollarea_viewport");
        if (scrolled)
            continue;
        const QRect rect(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!inner.contains(rect))
            outside << QStringLiteral("%1 %2 (%3,%4 %5×%6 in %7×%8)")
                           .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                           .arg(rect.x())
                           .arg(rect.y())
                           .arg(rect.width())
                           .arg(rect.height())
                           .arg(inner.width())
                           .arg(inner.height());
    }
    return outside;
}

// The window's frame on the screen it stands on.
QStringList OutsideTheScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return {QStringLiteral("kein Bildschirm")};
    const QRect frame = window->frameGeometry();
    if (screen->availableGeometry().contains(frame))
        return {};
    return {QStringLiteral("%1 %2,%3 %4×%5 außerhalb des Bildschirms")
                .arg(QString::fromLatin1(window->metaObject()->className()))
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())};
}

class ScaledWindow : public FormTest {};

TEST_F(ScaledWindow, TheApplicationRunsAtTwiceTheScale) {
    ASSERT_TRUE(kScaled);
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), 2.0);
}

TEST_F(ScaledWindow, TheMainWindowKeepsEveryControlInside) {
    form->BitBtnCalc->click();
    ProcessEvents();
    EXPECT_EQ(ControlsOutside(form.get()), QStringList());
    EXPECT_EQ(OutsideTheScreen(form.get()), QStringList());
    // The chart is named and described for a screen reader.
    EXPECT_FALSE(form->Graph1->accessibleName().isEmpty());
    EXPECT_FALSE(form->Graph1->accessibleDescription().isEmpty());
}

TEST_F(ScaledWindow, EachDialogKeepsEveryControlInside) {
    form->BitBtnCalc->click();
    ProcessEvents();
    const std::vector<std::pair<const char*, QAction*>> items{
        {"Grenzwerte", form->Grenzwerte1},
        {"Rückrechnung", form->Rueckrechnung1},
        {"Trinkmenge", form->Trinkmenge1},
        {"Hochrechnung", form->fromDrinksAction},
        {"Kurvenwerte", form->curveTableAction},
        {"Trinkverlauf", form->drinkLogAction},
        {"Angaben zum Gutachten", form->reportPartiesAction}};
    for (const auto& [name, action] : items) {
        QStringList problems{QStringLiteral("nicht geöffnet")};
        OnNextModal([&problems](QWidget* modal) {
            problems = ControlsOutside(modal) + OutsideTheScreen(modal);
            modal->close();
        });
        action->trigger();
        ProcessEvents();
        EXPECT_EQ(problems, QStringList()) << name;
    }
    TAboutBox about;
    about.show();
    ProcessEvents();
    EXPECT_EQ(ControlsOutside(&about) + OutsideTheScreen(&about), QStringList()) << "Info";
}

} // namespace
