// The window and every dialog at a scale of 2 (QT_SCALE_FACTOR=2, as a 4K screen at 200 % gives):
// every visible control lies inside its window, and the window inside the screen.

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>

#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/about_box.h"

namespace {

// Set before the application object exists (the test's environment sets the scale too): the
// offscreen platform with one screen of 3840 × 2160 pixels, a 4K screen, which at 200 % leaves
// 1920 × 1080 for the windows.
QTemporaryDir& ScreenDir() {
    static QTemporaryDir dir;
    return dir;
}
const bool kScaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    const QString config = ScreenDir().filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"screens": [{"name": "4K", "x": 0, "y": 0, "width": 3840, "height": 2160,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    return true;
}();

// What a user reads or operates: a control that takes the focus, a text, the chart. (A frame
// such as the main window's first panel, laid out from x = -8 so that its left bevel stays out
// of sight, is no control.)
bool IsControl(const QWidget* widget) {
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QLabel*>(widget) != nullptr ||
           widget->inherits("TSLGgraph");
}

// Every visible control of `window` whose rectangle reaches outside the window's, by class, name
// and rectangle in the window's coordinates.
QStringList ControlsOutside(QWidget* window) {
    QStringList outside;
    const QRect inner = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow() || child->size().isEmpty() || !IsControl(child))
            continue;
        // A control inside a scrolled view lies inside the view's scrolled canvas.
        bool scrolled = false;
        for (QWidget* parent = child->parentWidget(); parent && parent != window;
             parent = parent->parentWidget())
            scrolled = scrolled || parent->objectName() == QStringLiteral("qt_scrollarea_viewport");
        if (scrolled)
            continue;
        // A text of one line that does not fit its control is cut off.
        const QLabel* label = qobject_cast<QLabel*>(child);
        const auto* button = qobject_cast<QAbstractButton*>(child);
        QString shown;
        if (label != nullptr && !label->wordWrap() && label->textFormat() != Qt::RichText)
            shown = QString(label->text()).remove(QLatin1Char('&'));
        else if (button != nullptr)
            shown = QString(button->text()).remove(QLatin1Char('&'));
        // The ink of the text (not its advance, which ends after the last letter's side bearing),
        // one pixel allowed for the rounding of its box.
        const int needed = child->fontMetrics().boundingRect(shown).right() + 1 + (button != nullptr ? 8 : 0);
        if (!shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('<')) &&
            needed > child->contentsRect().width() + 1)
            outside << QStringLiteral("%1 %2 „%3“ abgeschnitten (%4 statt %5)")
                           .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName(),
                                shown)
                           .arg(child->contentsRect().width())
                           .arg(needed);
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
    ASSERT_NE(form->screen(), nullptr);
    EXPECT_EQ(form->screen()->geometry().size(), QSize(1920, 1080));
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
        {"Grenzwerte", form->limitsAction},
        {"Rückrechnung", form->backCalcAction},
        {"Trinkmenge", form->amountAction},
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
