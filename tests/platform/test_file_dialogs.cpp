/*
 * Checks the open and save dialogs on two levels. In the plain tests a prepared answer stands in
 * for the dialog and the fixture records each request. With DefaultFileDialog put into the seam,
 * Execute opens a real QFileDialog, and a handler registered beforehand inspects and closes it
 * from inside its modal loop. Either way FileName goes in as the proposal and is replaced only
 * when the dialog is accepted. QtNameFilters turns the filter text into Qt's form, and its result
 * is also tried against sample file names.
 */
#include "platform/file_dialogs.h"
#include "platform/seams.h"

#include "tests/support/widget_test.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

using FileDialogTest = WidgetTest;

const QString kParamFilter = QStringLiteral("BAK Parameter (*.bac)|*.BAC");
const QString kSessionFilter = QStringLiteral("Session Data (*.ini)|*.ini");

TEST_F(FileDialogTest, FiltersBecomeCaseInsensitiveQtFilters) {
    // The filter text holds pairs of description and patterns, split by "|". Each pair becomes one
    // Qt entry with the patterns in a bracket at its end, and each letter of a pattern becomes a
    // class of both cases; "*.*" has no letters and stays as it is.
    EXPECT_EQ(QtNameFilters(kParamFilter),
              QStringList{QStringLiteral("BAK Parameter (*.bac) (*.[bB][aA][cC])")});
    EXPECT_EQ(QtNameFilters(QStringLiteral("Texte|*.txt;*.ini|Alle (*.*)|*.*")),
              (QStringList{QStringLiteral("Texte (*.[tT][xX][tT] *.[iI][nN][iI])"),
                           QStringLiteral("Alle (*.*) (*.*)")}));
    EXPECT_EQ(QtNameFilters(QString()), QStringList());
}

// Whether the file dialog would list `fileName` for `filter`: a match, with case, of any pattern
// that QtNameFilters hands the dialog (the bracket at the end of each entry).
bool DialogShows(const QString& filter, const QString& fileName) {
    // Only the last part of a path counts: "/tmp/dir.bac/x.ini" is tested as "x.ini" and does not
    // match "*.bac".
    const QString name = QFileInfo(fileName).fileName();
    for (const QString& entry : QtNameFilters(filter)) {
        // The last bracket is the one to read, since the description can have its own: "BAK
        // Parameter (*.bac) (*.[bB][aA][cC])" leaves "*.[bB][aA][cC]" once chopped(1) has dropped
        // the closing bracket.
        const QString patterns = entry.mid(entry.lastIndexOf(u'(') + 1).chopped(1);
        for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
            // The converted expression is anchored at both ends, so "x.bac.txt" does not match
            // through the ".bac" in its middle.
            const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern));
            if (expression.match(name).hasMatch())
                return true;
        }
    }
    // Also the result for an empty filter, for which QtNameFilters returns no entries.
    return false;
}

TEST_F(FileDialogTest, PatternsMatchRegardlessOfCase) {
    const std::tuple<QString, const char*, bool> cases[] = {
        {kParamFilter, "bac_ini.bac", true},    {kParamFilter, "/home/x/ALT.BAC", true},
        {kParamFilter, "Gemischt.BaC", true},   {kParamFilter, "zecholin.ini", false},
        {kParamFilter, "x.bac.txt", false},     {kParamFilter, "/tmp/dir.bac/x.ini", false},
        {kSessionFilter, "ZECHOLIN.INI", true}, {QStringLiteral("PDF (*.pdf)|*.pdf"), "report.PDF", true},
    };
    for (const auto& [filter, name, matches] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DialogShows(filter, QString::fromUtf8(name)), matches);
    }
}

TEST_F(FileDialogTest, ExecuteKeepsTheFileNameAfterACancel) {
    TOpenDialog open;
    open.Filter = kParamFilter;
    open.FileName = QStringLiteral("bac_ini.bac");
    CancelFileDialog();
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, QStringLiteral("bac_ini.bac"));

    AnswerFileDialog(WorkFile(QStringLiteral("andere.BAC")));
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, WorkFile(QStringLiteral("andere.BAC")));

    TSaveDialog save;
    save.Filter = kSessionFilter;
    AnswerFileDialog(WorkFile(QStringLiteral("sitzung.ini")));
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, WorkFile(QStringLiteral("sitzung.ini")));

    ASSERT_EQ(fileDialogs.size(), 3u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(fileDialogs[0].filter, kParamFilter);
    // The name proposed to the dialog, recorded even though this first call was cancelled.
    EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("bac_ini.bac"));
    EXPECT_EQ(fileDialogs[2].kind, FileDialogKind::Save);
    EXPECT_EQ(fileDialogs[2].filter, kSessionFilter);
}

TEST_F(FileDialogTest, RealOpenDialogListsUpperCaseFilesAndReturnsTheChoice) {
    for (const char* name : {"A.BAC", "b.bac", "c.ini"}) {
        QFile file(WorkFile(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CurrentSeams().fileDialog = DefaultFileDialog;
    QStringList shown;
    QStringList filters;
    // The handler runs while Execute below is still waiting for the dialog, so it has to be
    // registered first; what it collects is read after Execute returns.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex dir = model->index(WorkDir());
        // The model lists the directory in the background; files outside the filter are hidden.
        for (int waited = 0; model->rowCount(dir) < 2 && waited < 5000; waited += 10)
            QTest::qWait(10);
        // The loop above ends as soon as two rows are there. The extra wait, which keeps events
        // running, gives a wrongly listed c.ini time to turn up as a third.
        QTest::qWait(50);
        for (int row = 0; row < model->rowCount(dir); ++row)
            shown << model->index(row, 0, dir).data().toString();
        // The object name that Qt's own file dialog gives its input line; a native system dialog
        // would have no such child.
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameEdit, nullptr);
        nameEdit->setText(QStringLiteral("A.BAC")); // as the user types it
        // Called through QDialog because accept() is protected in QFileDialog; being virtual, it
        // still runs the override.
        static_cast<QDialog*>(dialog)->accept();    // QFileDialog::accept checks the choice
    });
    TOpenDialog open;
    open.Filter = kParamFilter;
    open.FileName = WorkFile(QStringLiteral("b.bac"));
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, WorkFile(QStringLiteral("A.BAC")));
    EXPECT_EQ(filters, QtNameFilters(kParamFilter));
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("A.BAC"), QStringLiteral("b.bac")}));
}

// Whatever the system locale (the tests run under C): German sizes and dates in the list.
TEST_F(FileDialogTest, RealDialogShowsGermanSizesAndDates) {
    QFile file(WorkFile(QStringLiteral("gross.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    // The bytes must reach the file before its time is set, because a buffered write carried out
    // at close would change the modification time again.
    file.flush();
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2026, 12, 24), QTime(18, 5)), QFileDevice::FileModificationTime));
    file.close();
    CurrentSeams().fileDialog = DefaultFileDialog;
    QString size;
    QString date;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex dir = model->index(WorkDir());
        for (int waited = 0; model->rowCount(dir) < 1 && waited < 5000; waited += 10)
            QTest::qWait(10);
        QTest::qWait(50);
        // What the list shows goes through the dialog's proxy.
        QAbstractProxyModel* shown = dialog->proxyModel();
        ASSERT_NE(shown, nullptr);
        // The directory holds a single file, so row 0 is the right one. In Qt's file system model
        // column 1 is the size and column 3 the modification date.
        const QModelIndex row = shown->mapFromSource(model->index(0, 0, dir));
        size = row.siblingAtColumn(1).data().toString();
        date = row.siblingAtColumn(3).data().toString();
        dialog->reject();
    });
    TOpenDialog open;
    open.Filter = kSessionFilter;
    EXPECT_FALSE(open.Execute());
    // 1536 bytes are 1536 / 1024 = 1.5 KiB, shown with two decimals and a comma.
    EXPECT_EQ(size, QStringLiteral("1,50 KiB"));
    EXPECT_EQ(date, QStringLiteral("24.12.26 18:05"));
}

TEST_F(FileDialogTest, RealSaveDialogTakesAnExistingFileWithoutAQuestion) {
    {
        QFile file(WorkFile(QStringLiteral("sitzung.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CurrentSeams().fileDialog = DefaultFileDialog;
    OnNextModal([](QWidget* modal) {
        auto* nameEdit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameEdit, nullptr);
        nameEdit->setText(QStringLiteral("sitzung.ini"));
        // Confirmed from the event loop, where an overwrite question would show up as an
        // unexpected modal dialog (the test fails, the dialogs are closed).
        QMetaObject::invokeMethod(
            modal, [modal] { static_cast<QDialog*>(modal)->accept(); }, Qt::QueuedConnection);
    });
    TSaveDialog save;
    save.Filter = kSessionFilter;
    save.FileName = WorkFile(QStringLiteral("sitzung.ini"));
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, WorkFile(QStringLiteral("sitzung.ini")));
}

TEST_F(FileDialogTest, RealDialogCancelled) {
    CurrentSeams().fileDialog = DefaultFileDialog;
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    TSaveDialog save;
    save.Filter = kSessionFilter;
    save.FileName = QStringLiteral("zecholin.ini");
    EXPECT_FALSE(save.Execute());
    // The proposal comes back exactly as given, not even completed to a full path.
    EXPECT_EQ(save.FileName, QStringLiteral("zecholin.ini"));
}

} // namespace
