// What the window reads from "zecholin.ini" and writes back at exit: every stored row whatever its
// count says, rows beyond what a calculation takes, long texts, entries given twice; each said in a
// "Hinweis" at the start. The drink log takes no more drinks than a log may hold.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>

#include "platform/mask_edit.h"
#include "session/session_data.h"
#include "tests/support/qstring_print.h"
#include "tests/support/widget_test.h"
#include "ui/back_calc_dialog.h"
#include "ui/drink_log_dialog.h"
#include "ui/main_window.h"

namespace {

using namespace std::string_literals;

// Checks that the main window loses nothing between reading "zecholin.ini" and writing it back,
// and that it reports what is odd in the file. A test typically turns a SessionData into file
// bytes, spoils one entry, writes the file, starts the window, looks at the recorded messages,
// closes the window and compares the file byte for byte. The order matters: the file must be in
// place before Start(), and it is written back only when Close() destroys the window. Two tests
// fill the window through its controls instead.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without text mode, so the "\r\n" of the session format reaches the disk unchanged. The
// ASSERT leaves only this helper; the calling test runs on with the failure recorded.
void WriteAll(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The size is passed explicitly so that a NUL byte inside the data does not end the writing.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Replaces the first occurrence only and returns a changed copy. A text that is not found fails
// the test, since the case would otherwise run on an unspoiled file.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Two Nachtrunk rows and a log of three drinks.
SessionData Evening() {
    // The tests below search for the counts of this evening, 3 under [Verlauf_Anzahl] and 2 under
    // [RR_Nachtrunk_Anzahl]; a row added here has to be followed there.
    SessionData data;
    data.BackCalcIncident.value = "22:00";
    data.BackCalcSample.value = "23:30";
    data.BackCalcMeasured.value = "1,10";
    data.BackCalcDrinkingEnd.value = "21:00";
    data.Verlauf.value = {{"19:00", "", "0,5", "5", "Bier"},
                          {"19:30", "", "0,5", "5", "Wein"},
                          {"20:00", "", "0,5", "5", "Sekt"}};
    data.Nachtrunk.value = {{"22:30", "", "0,33", "5", "Bier"}, {"22:45", "", "0,2", "12", "Wein"}};
    return data;
}

class KeptRowsTest : public WidgetTest {
  protected:
    // Destroying the window still writes the session file, so it goes before the base class tears
    // down. After Close() the pointer is already null and the reset does nothing.
    void TearDown() override {
        form.reset();
        WidgetTest::TearDown();
    }
    // Stands for a program start: a new window reads the file, and its notices land in messages.
    // They add up over several starts unless a test clears them.
    void Start() {
        form = std::make_unique<TForm1>();
        form->show();
        ProcessEvents();
    }
    // The shut-down writes the automatic session file.
    void Close() {
        form.reset();
        ProcessEvents();
    }
    QString Ini() const { return WorkFile(QStringLiteral("zecholin.ini")); }
    // Joins the texts in the order they were shown, so a comparison with the whole string also
    // fixes that order.
    QString Notices() const {
        QStringList texts;
        for (const RecordedMessage& message : messages)
            texts << message.text;
        return texts.join(QLatin1Char('\n'));
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(KeptRowsTest, ACountThatDoesNotAgreeKeepsEveryStoredRowAndIsSaid) {
    // The unspoiled bytes serve twice, as the source of each case and as the file expected after
    // closing.
    const std::string bytes = SessionFileBytes(Evening());
    // Key and count are replaced together, because a bare "2" would match elsewhere in the file.
    // The counts are too small, too large, zero, negative or no number.
    const struct {
        const char* from;
        const char* to;
        const char* notice;
    } cases[] = {
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n1",
         "Der Eintrag [RR_Nachtrunk_Anzahl] in „zecholin.ini“ nennt „1“, gespeichert sind 2 Zeilen."},
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n6",
         "Der Eintrag [RR_Nachtrunk_Anzahl] in „zecholin.ini“ nennt „6“, gespeichert sind 2 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\nx",
         "Der Eintrag [Verlauf_Anzahl] in „zecholin.ini“ nennt „x“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n-1",
         "Der Eintrag [Verlauf_Anzahl] in „zecholin.ini“ nennt „-1“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n0",
         "Der Eintrag [Verlauf_Anzahl] in „zecholin.ini“ nennt „0“, gespeichert sind 3 Zeilen."},
        {"[Verlauf_Anzahl]\r\n3", "[Verlauf_Anzahl]\r\n2",
         "Der Eintrag [Verlauf_Anzahl] in „zecholin.ini“ nennt „2“, gespeichert sind 3 Zeilen."},
    };
    for (const auto& c : cases) {
        WriteAll(Ini(), Replaced(bytes, c.from, c.to));
        messages.clear();
        Start();
        ASSERT_EQ(messages.size(), 1u) << c.to;
        // The number of rows follows from the key in the notice: 3 for the log, otherwise 2. A
        // stored count of 6 thus still gives "Alle 2 gespeicherten Zeilen".
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Hinweis: %1 Alle %2 gespeicherten Zeilen bleiben erhalten; "
                                 "bitte prüfen.")
                      .arg(QString::fromUtf8(c.notice))
                      .arg(QString::fromUtf8(c.notice).contains(QStringLiteral("Verlauf_")) ? 3 : 2));
        Close();
        // Every row is written back, under a count that agrees with them.
        EXPECT_EQ(ReadAll(Ini()), QByteArray::fromStdString(bytes)) << c.to;
    }
}

TEST_F(KeptRowsTest, AnUnusableSwitchOfTheCaseIsSaidAndKeptAsStored) {
    SessionData data = Evening();
    // Both switches are stored as 1 so that the replacement below finds "\r\n1" after either key.
    data.BackCalcSerum.value = 1;
    data.Resorptionsdefizit.value = 1;
    const std::string stored = SessionFileBytes(data);
    // One switch is spoiled at a time, so exactly one notice is due.
    for (const char* key : {"[RR_Serum]", "[Resorptionsdefizit]"}) {
        const std::string bytes = Replaced(stored, std::string(key) + "\r\n1", std::string(key) + "\r\nja");
        WriteAll(Ini(), bytes);
        messages.clear();
        Start();
        ASSERT_EQ(messages.size(), 1u) << key;
        EXPECT_TRUE(messages[0].text.startsWith(
            QStringLiteral("Hinweis: der Eintrag %1 in „zecholin.ini“ ist unbrauchbar („ja“)")
                .arg(QString::fromLatin1(key))))
            << messages[0].text.toStdString();
        Close();
        // Unlike a wrong row count, which is corrected on writing, the unusable "ja" goes back
        // into the file as it was.
        EXPECT_EQ(ReadAll(Ini()), QByteArray::fromStdString(bytes)) << key;
    }
}

TEST_F(KeptRowsTest, RowsBeyondWhatACalculationTakesAreKeptAndSaid) {
    SessionData data = Evening();
    // 58 drinks exceed the 50 of a log, and the 7 rows below exceed the 5 of the Nachtrunk.
    data.Verlauf.value.assign(58, {"19:00", "", "0,1", "5", "Bier"});
    data.Nachtrunk.value.assign(7, {"22:30", "", "0,1", "5", "Bier"});
    const std::string bytes = SessionFileBytes(data);
    WriteAll(Ini(), bytes);
    Start();
    const QString notices = Notices();
    EXPECT_TRUE(notices.contains(QStringLiteral("„zecholin.ini“ enthält 58 Getränke im Trinkverlauf; ein "
                                                "Trinkverlauf hat höchstens 50 Getränke.")))
        << notices.toStdString();
    EXPECT_TRUE(notices.contains(QStringLiteral("„zecholin.ini“ enthält 7 Nachtrunk-Zeilen; Nachtrunk: "
                                                "höchstens 5 Getränke.")))
        << notices.toStdString();
    // The back-calculation opened and left keeps the rows it has no place for, and refuses them.
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<BackCalcDialog*>(modal);
        // An ASSERT in the callback leaves only the callback, so the test also checks seen
        // afterwards.
        ASSERT_NE(dialog, nullptr);
        // Drops the notices of the start, so the last message can only come from this calculation.
        messages.clear();
        EXPECT_FALSE(dialog->Calculate());
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.back().text.contains(QStringLiteral("Nachtrunk: höchstens 5 Getränke.")))
            << messages.back().text.toStdString();
        seen = true;
        dialog->reject();
    });
    form->backCalcAction->trigger();
    ProcessEvents();
    EXPECT_TRUE(seen);
    Close();
    // Every row is written back under its count (the dialog's own fields are its business).
    const QByteArray written = ReadAll(Ini());
    // The last row of each list is looked for, since a cut at 50 or 5 would lose exactly these.
    for (const char* entry : {"[Verlauf_Anzahl]\r\n58\r\n", "[Verlauf58_Name]\r\nBier\r\n",
                              "[RR_Nachtrunk_Anzahl]\r\n7\r\n", "[RR_Nachtrunk7_Name]\r\nBier\r\n"})
        EXPECT_TRUE(written.contains(entry)) << entry;
    // Each row has one key with this ending, so the 65 hits show that no row is missing or
    // doubled.
    EXPECT_EQ(written.count("_Beginn]"), 58 + 7);
}

TEST_F(KeptRowsTest, TheDrinkLogTakesNoMoreDrinksThanALogMayHold) {
    Start();
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<DrinkLogDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 50; ++i)
            dialog->addButton->click();
        // Still silent after 50 drinks: the limit must refuse the 51st and not the 50th.
        EXPECT_TRUE(messages.empty());
        dialog->addButton->click();
        EXPECT_EQ(dialog->drinkTable->rowCount(), 50);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Ein Trinkverlauf hat höchstens 50 Getränke."));
        EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
        seen = true;
        dialog->reject();
    });
    form->drinkLogAction->trigger();
    ProcessEvents();
    ASSERT_TRUE(seen);
    Close();
    // The 50 drinks reach the file although the dialog was left with reject().
    EXPECT_TRUE(ReadAll(Ini()).contains("[Verlauf_Anzahl]\r\n50\r\n"));
}

TEST_F(KeptRowsTest, LongTextsComeBackWholeAfterEveryRestart) {
    const QString name = QStringLiteral("Erika Mustermann-Luedenscheidt-Oberkirchbach, geb. Beispielhaft-"
                                        "Sonnenberg, Musterstrasse 12, 12345 Musterstadt");
    // Guards the test itself: a shortened name would no longer show a limit on long texts.
    ASSERT_GT(name.size(), 100);
    Start();
    form->EditName->clear();
    QTest::keyClicks(form->EditName, name);
    Close();
    // The second start reads what the first one wrote back, so a loss in writing shows as well as
    // one in reading.
    for (int restart = 0; restart < 2; ++restart) {
        Start();
        EXPECT_EQ(form->EditName->text(), name) << restart;
        Close();
    }
    // Long texts of a file likewise, also where they begin as a comment or hold a key.
    const std::string drinkName = std::string(130, 'B') + "[Name] \xFC\xDF";
    // 101 characters, beginning with the sign of a comment; the file number below has 102.
    const std::string afterDrinkName = "#" + std::string(100, 'N');
    const std::string fileNumber = std::string(75, '7') + " Js 345/26 (AG Musterstadt)";
    SessionData data;
    data.Verlauf.value = {{"19:00", "", "0,5", "5", drinkName}};
    data.Nachtrunk.value = {{"22:30", "", "0,33", "5", afterDrinkName}};
    data.BackCalcFileNumber.value = fileNumber;
    const std::string bytes = SessionFileBytes(data);
    WriteAll(Ini(), bytes);
    for (int restart = 0; restart < 2; ++restart) {
        Start();
        const CalcInputs inputs = form->Inputs();
        // The drink name ends in two Latin-1 bytes and is decoded as such; the other two texts are
        // plain ASCII, for which fromStdString gives the same result.
        EXPECT_EQ(inputs.log.at(0).name, QString::fromLatin1(drinkName.c_str()));
        EXPECT_EQ(inputs.backCalc.afterDrinks.at(0).name, QString::fromStdString(afterDrinkName));
        EXPECT_EQ(inputs.backCalc.fileNumber, QString::fromStdString(fileNumber));
        Close();
        EXPECT_EQ(ReadAll(Ini()), QByteArray::fromStdString(bytes));
    }
    // The messages are not cleared anywhere in this test, so none of its starts may have said
    // anything.
    EXPECT_TRUE(messages.empty()) << Notices().toStdString();
}

TEST_F(KeptRowsTest, AnEntryGivenTwiceIsSaidAndTheFirstIsKept) {
    // Both repeats are appended at the end, behind the entries they repeat, so keeping the first
    // means ignoring them.
    WriteAll(Ini(), SessionFileBytes(Evening()) + "\r\n[Gewicht]\r\n95\r\n\r\n[Verlauf2_V]\r\n1,0\r\n");
    Start();
    EXPECT_EQ(Notices(),
              QStringLiteral("Hinweis: Der Eintrag [Verlauf2_V] steht mehrfach in „zecholin.ini“. Es gilt "
                             "der erste; die weiteren werden beim Speichern nicht übernommen.\n"
                             "Hinweis: Der Eintrag [Gewicht] steht mehrfach in „zecholin.ini“. Es gilt der "
                             "erste; die weiteren werden beim Speichern nicht übernommen."));
    // The weight from the first entry; 95 would mean that the repeat had won.
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("62"));
}

TEST_F(KeptRowsTest, AFileWithANulByteIsLeftAsItIs) {
    SessionData data = Evening();
    data.Name.value = std::string(5000, 'x');
    // The suffix s keeps the whole literal; as a plain C string it would end at the NUL byte. An
    // empty file number is stored as a single blank, which is what the search text expects.
    const std::string bytes =
        Replaced(SessionFileBytes(data), "[RR_Aktenzeichen]\r\n ", "[RR_Aktenzeichen]\r\n12 Js\0 345/26"s);
    WriteAll(Ini(), bytes);
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral(
        "Die Datei „zecholin.ini“ im Startordner kann nicht gelesen werden und bleibt unverändert.")))
        << messages[0].text.toStdString();
    Close();
    // A file that could not be read must not be overwritten at exit with the values the window
    // holds instead.
    EXPECT_EQ(ReadAll(Ini()), QByteArray::fromStdString(bytes));
}

} // namespace
