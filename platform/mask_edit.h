#pragma once

#include <QLineEdit>
#include <QString>

#include <vector>

// The edit mask model: "mask;save;blank".
//   0 digit (required)       9 digit (optional)
//   \x the literal x          : time separator ":"    / date separator "."
//   ! unfilled optional positions are leading instead of trailing blanks
// Every other character is a literal. ! and \ take no position.
// save 0: Text() holds the entered characters only; otherwise literals are kept.
// blank: the character shown in unfilled positions on screen (never part of Text()).
class EditMask {
  public:
    enum class Kind { Literal, Digit };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        QChar literal;
    };

    EditMask() = default;
    explicit EditMask(const QString& editMask);

    bool IsEmpty() const { return positions_.empty(); }
    int Width() const { return static_cast<int>(positions_.size()); }
    const Position& At(int i) const { return positions_[static_cast<size_t>(i)]; }
    bool IsLiteral(int i) const { return At(i).kind == Kind::Literal; }
    bool SaveLiterals() const { return saveLiterals_; }
    bool LeadingBlanks() const { return leadingBlanks_; }
    QChar Blank() const { return blank_; }

    // The character as it is stored in position i, or a null QChar when the position does not
    // take it.
    QChar Accept(int i, QChar c) const;

    // Contents: one QChar per position; literal positions hold their literal, unfilled input
    // positions a null QChar.
    using Content = std::vector<QChar>;
    Content Empty() const;
    QString Display(const Content& content) const; // with the blank character
    QString Text(const Content& content) const;    // what the program reads
    Content Format(const QString& text) const;     // a text as the program sets it
    Content Parse(const QString& display) const;   // a display text, position by position

  private:
    void AddPositions(const QString& mask);

    std::vector<Position> positions_;
    bool saveLiterals_ = true;
    bool leadingBlanks_ = false;
    QChar blank_{u'_'};
};

// A line edit with an edit mask. Typing overwrites in place and the cursor skips literals;
// typing a separator that the mask holds steps over it (see TypeText for the right alignment).
// Change() fires whenever the edited text changes, by typing or by SetText.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    void SetEditMask(const QString& editMask);
    const EditMask& Mask() const { return mask_; }

    // The text as the program reads it (see EditMask); without a mask the plain text.
    QString Text() const;
    // Formats the text into the mask; never raises an error. Fires Change() when the edited
    // text changes.
    void SetText(const QString& text);
    // What is shown, blanks included.
    QString EditText() const { return QLineEdit::text(); }

  signals:
    void Change();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // QLineEdit's own text()/setText() bypass the mask: what the program reads is Text(), what it
    // sets is SetText(), what is shown is EditText().
    using QLineEdit::setText;
    using QLineEdit::text;

    void Show(const EditMask::Content& content, int cursor);
    void TypeText(const QString& typed);
    // What the typing since the caret was last placed did: the group start that it ran into past
    // a literal (-1: none), and the first position it typed in the current group (-1: none).
    struct TypingRun {
        int runsInto = -1;
        int typedFrom = -1;
    };
    // Types `c` at `pos` into `content` and moves `pos` on; false when the mask refuses it.
    bool TypeOne(EditMask::Content& content, QChar c, int& pos, TypingRun& run) const;
    bool StartsGroup(int i) const;
    void ClearGroup(EditMask::Content& content, int start) const;
    // Moves the entered characters of the group that ends at position `end` to its right end.
    void RightAlignGroup(EditMask::Content& content, int end) const;
    void ClearRange(int from, int to);
    int NextInput(int from) const;
    int PreviousInput(int before) const;
    void OnTextChanged();

    EditMask mask_;
    EditMask::Content content_;
    QString lastShown_;
    // The run of typing that a typed character continues; any other key, a click or new text
    // ends it.
    TypingRun run_;
    bool updating_ = false;
};
