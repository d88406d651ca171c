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

void WriteTo(FILE* stream, const QByteArray& bytes) {
    if (stream == stdout)
        WriteStandardOutput(bytes);
    else
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void WriteTo(FILE* stream, const QString& text) {
    WriteTo(stream, text.toUtf8());
}

int StandardOutputErrno() {
    return FirstError;
}

void NoteStandardOutputErrno(int error) {
    if (FirstError == 0)
        FirstError = error;
}

QString RefusalLine(const CalcRefusal& refusal, const CalcInputs&, const QString& sessionFile) {
    // The refusal names the value as typed; a value from a session file names the file beside the
    // field (the meal, the drinks and the parameters are refused as they are).
    const bool sessionValue = refusal.input == CalcInput::DrinkTime || refusal.input == CalcInput::Mass ||
                              refusal.input == CalcInput::Height || refusal.input == CalcInput::Age;
    const qsizetype colon = refusal.text.indexOf(QStringLiteral(": "));
    if (sessionFile.isEmpty() || !sessionValue || colon < 0)
        return refusal.text;
    return refusal.text.left(colon) + QStringLiteral(" in ") + Quoted(sessionFile) + refusal.text.mid(colon);
}

void ErrorLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}
