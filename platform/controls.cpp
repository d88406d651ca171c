#include "platform/controls.h"
#include "platform/colors.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QPainter>
#include <QPalette>
#include <QWheelEvent>
#include <qdrawutil.h>

TRadioButton::TRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        UpdateGroupTabStops();
        // Becoming checked is the click, whether the user or the program checked the button.
        if (checked)
            emit Click();
    });
}

void TRadioButton::UpdateGroupTabStops() {
    // Tab reaches a group at its checked button, in that button's own place of the tab order;
    // the other buttons of the group are reached by clicking or with the arrow keys. A group
    // without a checked button keeps every button as a tab stop.
    QList<TRadioButton*> group;
    if (parentWidget() != nullptr && autoExclusive()) {
        for (TRadioButton* button :
             parentWidget()->findChildren<TRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->autoExclusive())
                group.append(button);
        }
    } else {
        group.append(this);
    }
    const bool anyChecked = std::any_of(group.begin(), group.end(),
                                        [](const TRadioButton* button) { return button->isChecked(); });
    for (TRadioButton* button : group) {
        button->setFocusPolicy(!anyChecked || button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == isChecked())
        return;
    if (checked) {
        setChecked(true);
        return;
    }
    // Qt keeps the checked button of an exclusive group checked; the program may uncheck it.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Qt's default (WheelFocus) lets a wheel turned over the box take the focus and change the
    // selection in passing; focus comes by click and Tab only.
    setFocusPolicy(Qt::StrongFocus);
    // activated is the user's choice (also by keyboard or wheel); it also comes when the user
    // picks the item that was already selected, which is no change.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == lastIndex_)
            return;
        lastIndex_ = index;
        emit Change();
    });
    const auto follow = [this] { lastIndex_ = currentIndex(); };
    connect(model(), &QAbstractItemModel::rowsInserted, this, follow);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, follow);
    connect(model(), &QAbstractItemModel::modelReset, this, follow);
}

void TComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index < count() ? index : -1);
    lastIndex_ = currentIndex();
}

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {}

void TStatusBar::AddPanel(int width, Qt::Alignment alignment) {
    panels_.push_back({width, alignment, QString()});
    update();
}

QString TStatusBar::PanelText(int index) const {
    if (index < 0 || index >= PanelCount())
        return {};
    return panels_[static_cast<size_t>(index)].text;
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (index < 0 || index >= PanelCount())
        return;
    panels_[static_cast<size_t>(index)].text = text;
    update(PanelRect(index));
}

QRect TStatusBar::PanelRect(int index) const {
    if (index < 0 || index >= PanelCount())
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[static_cast<size_t>(i)].width;
    const int width = index == PanelCount() - 1 ? std::max(0, this->width() - left)
                                                : panels_[static_cast<size_t>(index)].width;
    return QRect(left, 0, width, height());
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < PanelCount(); ++i) {
        // Sunken panels with a gap of 2 pixels between them.
        QRect r = PanelRect(i).adjusted(0, 2, -2, 0);
        if (r.width() <= 0)
            continue;
        qDrawShadePanel(&painter, r, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        const Panel& panel = panels_[static_cast<size_t>(i)];
        const QRect textRect = r.adjusted(2, 0, -2, 0);
        // A text wider than its panel is cut off at the right, whatever its alignment.
        Qt::Alignment alignment = panel.alignment;
        if (fontMetrics().horizontalAdvance(panel.text) > textRect.width())
            alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        painter.save();
        painter.setClipRect(textRect);
        painter.drawText(textRect, static_cast<int>(alignment | Qt::AlignVCenter), panel.text);
        painter.restore();
    }
}

namespace {

// The tooltip a marked field had before its mark (a dynamic property: the field carries it).
constexpr char kHintBeforeRefusal[] = "zecholinHintBeforeRefusal";

} // namespace

void MarkRefused(QWidget* field, const QString& refusal) {
    if (!IsMarkedRefused(field))
        field->setProperty(kHintBeforeRefusal, field->toolTip());
    SetFontColor(field, clRed);
    field->setToolTip(refusal);
}

void ClearRefused(QWidget* field) {
    if (!IsMarkedRefused(field))
        return;
    field->setToolTip(field->property(kHintBeforeRefusal).toString());
    field->setProperty(kHintBeforeRefusal, QVariant());
    SetFontColor(field, clBlack);
}

bool IsMarkedRefused(const QWidget* field) {
    return field->property(kHintBeforeRefusal).isValid();
}

void SetFontColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    widget->setPalette(palette);
}

QColor FontColor(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}
