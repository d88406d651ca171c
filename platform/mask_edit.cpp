#include "platform/mask_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

EditMask::EditMask(const QString& editMask) {
    // The mask runs to the first ";" that is not escaped; then the save and the blank field.
    qsizetype end = 0;
    while (end < editMask.size() && editMask[end] != u';') {
        if (editMask[end] == u'\\')
            ++end;
        ++end;
    }
    end = std::min(end, editMask.size());
    if (end < editMask.size()) {
        const QStringList fields = editMask.mid(end + 1).split(u';');
        if (!fields[0].isEmpty())
            saveLiterals_ = fields[0][0] != u'0';
        if (fields.size() > 1 && !fields[1].isEmpty())
            blank_ = fields[1][0];
    }
    AddPositions(editMask.left(end));
}

void EditMask::AddPositions(const QString& mask) {
    for (qsizetype i = 0; i < mask.size(); ++i) {
        Position position;
        switch (mask[i].unicode()) {
        case u'\\':
            if (i + 1 < mask.size()) {
                position.literal = mask[++i];
                positions_.push_back(position);
            }
            continue;
        case u'!':
            leadingBlanks_ = true;
            continue;
        case u'0':
            position.kind = Kind::Digit;
            position.required = true;
            break;
        case u'9':
            position.kind = Kind::Digit;
            break;
        case u':':
            position.literal = QChar(u':'); // time separator
            break;
        case u'/':
            position.literal = QChar(u'.'); // date separator (German)
            break;
        default:
            position.literal = mask[i];
            break;
        }
        positions_.push_back(position);
    }
}

QChar EditMask::Accept(int i, QChar c) const {
    return At(i).kind == Kind::Digit && IsAsciiDigit(c) ? c : QChar();
}

EditMask::Content EditMask::Empty() const {
    Content content(positions_.size());
    for (int i = 0; i < Width(); ++i)
        if (IsLiteral(i))
            content[static_cast<size_t>(i)] = At(i).literal;
    return content;
}

QString EditMask::Display(const Content& content) const {
    QString text;
    for (const QChar c : content)
        text += c.isNull() ? blank_ : c;
    return text;
}

QString EditMask::Text(const Content& content) const {
    QString text;
    if (saveLiterals_) {
        for (const QChar c : content)
            text += c.isNull() ? QChar(u' ') : c;
        return text;
    }
    // Entered characters only; unfilled ones at the end (at the start with "!") are dropped.
    std::vector<QChar> entered;
    for (int i = 0; i < Width(); ++i)
        if (!IsLiteral(i))
            entered.push_back(content[static_cast<size_t>(i)]);
    auto first = entered.begin();
    auto last = entered.end();
    if (leadingBlanks_) {
        while (first != last && first->isNull())
            ++first;
    } else {
        while (last != first && (last - 1)->isNull())
            --last;
    }
    for (auto it = first; it != last; ++it)
        text += it->isNull() ? QChar(u' ') : *it;
    return text;
}

EditMask::Content EditMask::Format(const QString& text) const {
    Content content = Empty();
    const auto put = [&](int i, QChar c) { content[static_cast<size_t>(i)] = Accept(i, c); };

    std::vector<int> inputs;
    for (int i = 0; i < Width(); ++i)
        if (!IsLiteral(i))
            inputs.push_back(i);

    if (!saveLiterals_) {
        // The text holds the entered characters only: left-aligned, or right-aligned with "!".
        const int n = static_cast<int>(inputs.size());
        const int count = std::min(n, static_cast<int>(text.size()));
        const int skip = leadingBlanks_ ? static_cast<int>(text.size()) - count : 0;
        const int offset = leadingBlanks_ ? n - count : 0;
        for (int k = 0; k < count; ++k)
            put(inputs[static_cast<size_t>(offset + k)], text[skip + k]);
        return content;
    }

    if (text.size() == Width()) {
        // A full-width text (as Text() gives it): position by position.
        for (int i : inputs)
            put(i, text[i]);
        return content;
    }

    // Otherwise the text is split at the mask's literals and each piece fills its group of input
    // positions, left-aligned (right-aligned with "!"): "9:00" in "!90:00" gives " 9:00".
    qsizetype cursor = 0;
    int i = 0;
    while (i < Width()) {
        std::vector<int> group;
        while (i < Width() && !IsLiteral(i))
            group.push_back(i++);
        QString piece;
        if (i < Width()) {
            const qsizetype found = text.indexOf(At(i).literal, cursor);
            piece = text.mid(cursor, found < 0 ? -1 : found - cursor);
            cursor = found < 0 ? text.size() : found;
            while (i < Width() && IsLiteral(i)) {
                if (cursor < text.size() && text[cursor] == At(i).literal)
                    ++cursor;
                ++i;
            }
        } else {
            piece = text.mid(cursor);
        }
        const int n = static_cast<int>(group.size());
        const int count = std::min(n, static_cast<int>(piece.size()));
        const int skip = leadingBlanks_ ? static_cast<int>(piece.size()) - count : 0;
        const int offset = leadingBlanks_ ? n - count : 0;
        for (int k = 0; k < count; ++k)
            put(group[static_cast<size_t>(offset + k)], piece[skip + k]);
    }
    return content;
}

EditMask::Content EditMask::Parse(const QString& display) const {
    Content content = Empty();
    for (int i = 0; i < Width() && i < display.size(); ++i)
        if (!IsLiteral(i) && display[i] != blank_)
            content[static_cast<size_t>(i)] = Accept(i, display[i]);
    return content;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &TMaskEdit::OnTextChanged);
}

void TMaskEdit::SetEditMask(const QString& editMask) {
    const QString text = Text();
    mask_ = EditMask(editMask);
    if (mask_.IsEmpty()) {
        setMaxLength(32767);
        content_.clear();
        return;
    }
    setMaxLength(mask_.Width());
    Show(mask_.Format(text), 0);
}

QString TMaskEdit::Text() const {
    return mask_.IsEmpty() ? QLineEdit::text() : mask_.Text(content_);
}

void TMaskEdit::SetText(const QString& text) {
    if (mask_.IsEmpty()) {
        setText(text); // textChanged runs OnTextChanged, which fires Change()
        return;
    }
    Show(mask_.Format(text), 0);
}

void TMaskEdit::Show(const EditMask::Content& content, int cursor) {
    content_ = content;
    run_ = TypingRun{};
    const QString display = mask_.Display(content_);
    if (display != QLineEdit::text()) {
        updating_ = true;
        setText(display);
        updating_ = false;
    }
    setCursorPosition(std::clamp(cursor, 0, mask_.Width()));
    if (display != lastShown_) {
        lastShown_ = display;
        emit Change();
    }
}

void TMaskEdit::OnTextChanged() {
    if (updating_)
        return;
    if (mask_.IsEmpty()) {
        emit Change();
        return;
    }
    // An edit that reached QLineEdit by another way (undo, input method): keep only what the
    // mask takes, position by position.
    Show(mask_.Parse(QLineEdit::text()), cursorPosition());
}

int TMaskEdit::NextInput(int from) const {
    int i = std::max(from, 0);
    while (i < mask_.Width() && mask_.IsLiteral(i))
        ++i;
    return i;
}

int TMaskEdit::PreviousInput(int before) const {
    int i = std::min(before, mask_.Width()) - 1;
    while (i >= 0 && mask_.IsLiteral(i))
        --i;
    return i;
}

void TMaskEdit::ClearRange(int from, int to) {
    EditMask::Content content = content_;
    for (int i = std::max(from, 0); i < std::min(to, mask_.Width()); ++i)
        if (!mask_.IsLiteral(i))
            content[static_cast<size_t>(i)] = QChar();
    Show(content, from);
}

void TMaskEdit::RightAlignGroup(EditMask::Content& content, int end) const {
    int start = end;
    while (start > 0 && !mask_.IsLiteral(start - 1))
        --start;
    std::vector<QChar> entered;
    for (int i = start; i < end; ++i)
        if (!content[static_cast<size_t>(i)].isNull())
            entered.push_back(content[static_cast<size_t>(i)]);
    EditMask::Content aligned = content;
    const int first = end - static_cast<int>(entered.size());
    for (int i = start; i < end; ++i) {
        const QChar c = i < first ? QChar() : entered[static_cast<size_t>(i - first)];
        if (!c.isNull() && mask_.Accept(i, c).isNull())
            return; // a position does not take the character there: leave the group as typed
        aligned[static_cast<size_t>(i)] = c.isNull() ? QChar() : mask_.Accept(i, c);
    }
    content = aligned;
}

bool TMaskEdit::StartsGroup(int i) const {
    return !mask_.IsLiteral(i) && (i == 0 || mask_.IsLiteral(i - 1));
}

void TMaskEdit::ClearGroup(EditMask::Content& content, int start) const {
    for (int i = start; i < mask_.Width() && !mask_.IsLiteral(i); ++i)
        content[static_cast<size_t>(i)] = QChar();
}

bool TMaskEdit::TypeOne(EditMask::Content& content, QChar c, int& pos, TypingRun& run) const {
    const int p = NextInput(pos);
    if (p >= mask_.Width())
        return false;
    int literal = pos; // the next literal position from the cursor on
    while (literal < mask_.Width() && !mask_.IsLiteral(literal))
        ++literal;
    const QChar accepted = mask_.Accept(p, c);
    if (!accepted.isNull() || (c == u' ' && !mask_.At(p).required)) {
        // A number typed from a group's first position replaces the group: "1,5" typed at the
        // left edge of "01,00" is 1,5, not 11,50. Digits that run on from the group before
        // overwrite, so that a number typed in full stays as typed.
        if (StartsGroup(p) && p != run.runsInto)
            ClearGroup(content, p);
        if (run.typedFrom < 0 || StartsGroup(p))
            run.typedFrom = p;
        content[static_cast<size_t>(p)] = accepted; // a blank empties an optional position
        pos = NextInput(p + 1);
        run.runsInto = pos != p + 1 ? pos : -1;
        return true;
    }
    // Typing the separator steps to the next group; typed again right behind it (as in "12,5"
    // typed in full, where the digits ran past the comma), it stays there.
    const bool ahead = literal < mask_.Width() && mask_.At(literal).literal == c;
    const bool behind = pos > 0 && mask_.IsLiteral(pos - 1) && mask_.At(pos - 1).literal == c;
    if (behind && (pos == run.runsInto || !ahead))
        literal = pos - 1;
    else if (!ahead)
        return false;
    // The group just left holds the number typed into it, wherever the caret began in it: "0,5"
    // typed from the middle of "11,50" is 0,5, not 10,5.
    int start = literal;
    while (start > 0 && !mask_.IsLiteral(start - 1))
        --start;
    if (run.typedFrom >= start && run.typedFrom < literal) {
        const int typedEnd = std::min(pos, literal);
        for (int i = start; i < literal; ++i)
            if (i < run.typedFrom || i >= typedEnd)
                content[static_cast<size_t>(i)] = QChar();
    }
    // With "!", and always before a decimal comma, the group just left moves its characters to
    // the right: "9:30" typed into "!90:00" reads " 9:30", "0,5" typed into "99,99" reads " 0,5 "
    // (half a litre).
    if (mask_.LeadingBlanks() || c == u',')
        RightAlignGroup(content, literal);
    pos = NextInput(literal + 1);
    run = TypingRun{};
    return true;
}

void TMaskEdit::TypeText(const QString& typed) {
    EditMask::Content content = content_;
    int pos = cursorPosition();
    TypingRun run = run_;
    if (hasSelectedText()) {
        // The selection says what is replaced; the rest of its first group stays.
        pos = selectionStart();
        const int end = pos + static_cast<int>(selectedText().size());
        for (int i = pos; i < end && i < mask_.Width(); ++i)
            if (!mask_.IsLiteral(i))
                content[static_cast<size_t>(i)] = QChar();
        run = TypingRun{NextInput(pos), -1};
    }
    bool typedAny = false;
    for (const QChar c : typed) {
        if (!TypeOne(content, c, pos, run)) {
            QApplication::beep();
            break;
        }
        typedAny = true;
    }
    if (!typedAny)
        return; // a refused character changes nothing, not even the selection
    Show(content, pos);
    run_ = run;
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
    // Only typed characters carry a run of typing on; any other key starts a new one.
    const TypingRun run = std::exchange(run_, TypingRun{});
    if (mask_.IsEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        TypeText(QApplication::clipboard()->text().remove(u'\n').remove(u'\r'));
        return;
    }
    if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            copy();
            ClearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        }
        return;
    }
    if (event == QKeySequence::Undo || event == QKeySequence::Redo ||
        event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord ||
        event == QKeySequence::DeleteEndOfLine || event == QKeySequence::DeleteCompleteLine) {
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            ClearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        } else if (event->key() == Qt::Key_Backspace) {
            const int p = PreviousInput(cursorPosition());
            if (p >= 0)
                ClearRange(p, p + 1);
        } else {
            const int cursor = cursorPosition();
            const int p = NextInput(cursor);
            if (p < mask_.Width()) {
                ClearRange(p, p + 1);
                setCursorPosition(cursor);
            }
        }
        return;
    }
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString typed = event->text();
    if (!typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & commandKeys)) {
        run_ = run;
        TypeText(typed);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMaskEdit::mousePressEvent(QMouseEvent* event) {
    run_ = TypingRun{};
    QLineEdit::mousePressEvent(event);
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
    run_ = TypingRun{};
    QLineEdit::focusInEvent(event);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (mask_.IsEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (!event->commitString().isEmpty())
        TypeText(event->commitString());
    event->accept();
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (mask_.IsEmpty()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // Our own menu, so that cut and paste go through the mask like typing.
    QMenu menu(this);
    QAction* cut = menu.addAction(QStringLiteral("&Ausschneiden"));
    QAction* copyAction = menu.addAction(QStringLiteral("&Kopieren"));
    QAction* paste = menu.addAction(QStringLiteral("&Einfügen"));
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(QStringLiteral("&Alles auswählen"));
    cut->setEnabled(hasSelectedText() && !isReadOnly());
    copyAction->setEnabled(hasSelectedText());
    paste->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == cut) {
        copy();
        ClearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
    } else if (chosen == copyAction) {
        copy();
    } else if (chosen == paste) {
        TypeText(QApplication::clipboard()->text().remove(u'\n').remove(u'\r'));
    } else if (chosen == selectAllAction) {
        selectAll();
    }
}
