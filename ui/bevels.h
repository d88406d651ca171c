#pragma once

#include <QFrame>
#include <QGroupBox>

// The framed boxes of the form: panels (a filled area with an outer and an inner bevel) and
// bevels (a bare frame drawn on top of the background). Raised means light at the top and left,
// dark at the bottom and right; lowered the reverse.
enum class BevelCut { None, Lowered, Raised };

class TPanel : public QFrame {
    Q_OBJECT

  public:
    TPanel(QWidget* parent, BevelCut outer, BevelCut inner);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    BevelCut outer_;
    BevelCut inner_;
};

// A box frame that takes no input, so the controls it surrounds stay reachable.
class TBevel : public QFrame {
    Q_OBJECT

  public:
    TBevel(QWidget* parent, BevelCut style);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    BevelCut style_;
};

// A group frame as the old platform drew it: an etched box whose top line runs through the middle
// of the caption, the caption on the background at the top left.
class TGroupFrame : public QGroupBox {
    Q_OBJECT

  public:
    TGroupFrame(const QString& caption, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
