/*
 * Runs the open and save dialogs through a replaceable seam and turns the "|"-separated filter
 * text into Qt name filters. Both Execute methods go through Run, which leaves the owner window in
 * dialogParent during the seam call, since the seam's parameters have no place for it.
 * DefaultFileDialog takes those same parameters, picks the window up there and writes the chosen
 * path into the name it was given.
 */
#include "platform/file_dialogs.h"

#include "platform/german_file_details.h"
#include "platform/seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace {

// The window that owns the dialog being executed (the default dialog is modal to it).
QPointer<QWidget> dialogParent;

struct FilterEntry {
    QString description;
    QStringList patterns;
};

std::vector<FilterEntry> ParseFilter(const QString& filter) {
    std::vector<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    // Steps by pairs, so a last description without patterns is dropped: "A|*.a|B" gives one
    // entry. An empty filter splits into a single empty part and gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        entries.push_back({parts[i], patterns});
    }
    return entries;
}

QString CaseInsensitivePattern(const QString& pattern) {
    QString result;
    for (const QChar c : pattern) {
        // Digits, dots and wildcards have no case and stay bare; a bracket set is written only
        // where the two forms differ.
        if (c.isLetter() && c.toLower() != c.toUpper())
            result += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
        else
            result += c;
    }
    return result;
}

bool Run(FileDialogKind kind, const QString& filter, QString& fileName, QWidget* parent) {
    dialogParent = parent;
    // The seam works on a copy, so a name it changed before a cancel never reaches the caller.
    QString name = fileName;
    const auto& seam = CurrentSeams().fileDialog;
    // With no seam set, the call counts as cancelled.
    const bool confirmed = seam && seam(kind, filter, name);
    dialogParent = nullptr;
    if (confirmed)
        fileName = name;
    return confirmed;
}

} // namespace

QStringList QtNameFilters(const QString& filter) {
    QStringList filters;
    for (const FilterEntry& entry : ParseFilter(filter)) {
        QStringList patterns;
        for (const QString& pattern : entry.patterns)
            patterns << CaseInsensitivePattern(pattern);
        // The dialog hides this last bracket (HideNameFilterDetails) and shows the description.
        filters << entry.description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

bool DefaultFileDialog(FileDialogKind kind, const QString& filter, QString& fileName) {
    // The fallback applies when Execute got no parent, or when that window was destroyed meanwhile
    // and the QPointer became null.
    QWidget* parent = dialogParent ? dialogParent.data() : QApplication::activeWindow();
    const bool open = kind == FileDialogKind::Open;
    QFileDialog dialog(parent, open ? QStringLiteral("Öffnen") : QStringLiteral("Speichern unter"));
    // Qt's own dialog everywhere, so that the case-insensitive patterns behave the same.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The commands that save replace an existing file without a further question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !open);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new GermanFileDetails(&dialog));
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A relative name is resolved against the current directory, so the dialog opens in that
    // file's folder.
    if (!fileName.isEmpty())
        dialog.selectFile(QFileInfo(fileName).absoluteFilePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().front();
    return true;
}

bool TOpenDialog::Execute(QWidget* parent) {
    return Run(FileDialogKind::Open, Filter, FileName, parent);
}

bool TSaveDialog::Execute(QWidget* parent) {
    return Run(FileDialogKind::Save, Filter, FileName, parent);
}
