#pragma once

#include <QColor>
#include <QComboBox>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <vector>

// A radio button whose Click() fires when it becomes checked: by a user click (or key) and by
// SetChecked(true) in code. A click on the button that is already checked changes nothing.
class TRadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit TRadioButton(const QString& caption = QString(), QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    // SetChecked(false) unchecks even the checked button of its group.
    void SetChecked(bool checked);

  signals:
    void Click();

  private:
    // QRadioButton::setChecked(false) cannot uncheck the checked button of its group; the
    // program checks and unchecks with SetChecked.
    using QRadioButton::setChecked;

    void UpdateGroupTabStops();
};

// A selection-only combo box. Change() fires when the user picks another item; SetItemIndex
// in code fires nothing. Index -1 is "nothing selected". The mouse wheel changes the selection
// only while the box has the focus; otherwise the wheel belongs to the window around it.
class TComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);

  signals:
    void Change();

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    int lastIndex_ = -1;
};

// A status bar of sunken panels side by side; the last panel takes the rest of the bar.
class TStatusBar : public QWidget {
    Q_OBJECT
  public:
    explicit TStatusBar(QWidget* parent = nullptr);

    void AddPanel(int width, Qt::Alignment alignment = Qt::AlignLeft);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    // Panel rectangle in widget coordinates (the last one reaches the right end).
    QRect PanelRect(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Panel {
        int width = 0;
        Qt::Alignment alignment;
        QString text;
    };
    std::vector<Panel> panels_;
};

// The font colour of a control (labels, edits, buttons).
void SetFontColor(QWidget* widget, const QColor& color);
QColor FontColor(const QWidget* widget);

// The one mark of a refused field, in the window and every dialog: its text red and the refusal
// as its tooltip. The tooltip it had stays with the field and comes back when the mark is
// cleared; marking a marked field again only replaces the refusal.
void MarkRefused(QWidget* field, const QString& refusal);
// Clears the mark: the text black, the tooltip the field had before. Nothing for an unmarked field.
void ClearRefused(QWidget* field);
bool IsMarkedRefused(const QWidget* field);
