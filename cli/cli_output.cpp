#include "cli/cli_output.h"

#include <cerrno>
#include <cstdio>

#include "platform/quoted.h"

namespace {

int FirstError = 0;

} // namespace

void WriteStandardOutput(const QByteArray& bytes) {
    errno = 0;
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    if (written != static_cast<size_t>(bytes.size()))
        NoteStandardOutputErrno(errno);
}

int StandardOutputErrno() {
    return FirstError;
}

void NoteStandardOutputErrno(int error) {
    if (FirstError == 0)
        FirstError = error;
}

QString RefusalLine(const CalcRefusal& refusal, const CalcInputs& inputs, const QString& sessionFile) {
    QString value;
    switch (refusal.input) {
    case CalcInput::DrinkTime:
        value = inputs.drinkTime;
        break;
    case CalcInput::Mass:
        value = inputs.mass;
        break;
    case CalcInput::Height:
        value = inputs.height;
        break;
    case CalcInput::Age:
        value = inputs.age;
        break;
    default:
        return refusal.text;
    }
    const qsizetype colon = refusal.text.indexOf(QStringLiteral(": "));
    if (sessionFile.isEmpty() || colon < 0)
        return refusal.text;
    const QString range = refusal.text.mid(colon + 2);
    const QString unit = range.section(QLatin1Char(' '), -1);
    return QStringLiteral("%1 %2 %3 in %4: erlaubt sind %5")
        .arg(refusal.text.left(colon), value.trimmed(), unit, Quoted(sessionFile), range);
}

void ErrorLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}
