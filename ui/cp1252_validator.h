#pragma once

#include <QValidator>

// Keeps a text field to the characters the session file can hold (Windows-1252): a character it
// cannot hold is not taken when typed, and is left out of pasted text, instead of turning into
// "?" in the file unseen. Line breaks are left out as well, since one would end the value line.
class Cp1252Validator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
