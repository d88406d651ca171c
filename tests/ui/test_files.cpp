// The window's file commands: the automatic session file of start-up and exit, saving and
// loading the inputs from the menu, and the parameter file at start-up and from the menu.

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "session/session_data.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/widget_test.h"
#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// Compared verbatim with the filter recorded for a file dialog, so a changed label or pattern in
// the window fails the menu tests.
const QString kSessionFilter = QStringLiteral("Sitzungsdaten (*.ini)|*.ini");
const QString kParamFilter = QStringLiteral("BAK Parameter (*.bac)|*.BAC");
// The chart subtitle follows the basis of the parameters: this one belongs to iBacMode 0 (status
// bar "w/vol"), the mass one to iBacMode 1 ("w/w").
const QString kVolumeSubtitle =
    QStringLiteral("Promille - Masse Alkohol zu Volumen Blut über der Zeit (1 ‰ = 1 g/l)");
const QString kMassSubtitle =
    QStringLiteral("Promille - Masse Alkohol zu Gewicht Blut über der Zeit (1 ‰ = 1 g/kg)");

// A file that cannot be opened gives the same empty result as an empty file. Comparisons with
// expected bytes then fail as they should, but a check that something is absent would pass, so
// such a check needs other proof that the file exists.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failure ends this
// helper but not the calling test, which runs on with the failure recorded. The file is closed
// when the function returns, so a window started next sees the whole content.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The file that the exit writes after a first start with all inputs at their design values.
QByteArray DefaultSessionFile() {
    return ReadAll(QStringLiteral(ZECHOLIN_UI_FIXTURES "/files/zecholin_default.ini"));
}

// The fifteen stored inputs and the start time as the controls show them.
struct Inputs {
    // Texts are kept exactly as the masks show them, blanks and leading zeros included, so "01,00"
    // and "1,00" count as different.
    QString date, name, mass, height, age, period, vol1, proz1, vol2, proz2, vol3, proz3, start;
    int mode = 0;
    bool female = false;
    int meal = 1;
    // The defaulted comparison covers all members. A new member is therefore compared at once, and
    // Shown, Enter, PrintTo and the two value sets have to be extended with it.
    bool operator==(const Inputs&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Inputs. A failed comparison then prints the values separated by bars instead of raw bytes.
void PrintTo(const Inputs& in, std::ostream* os) {
    *os << "{" << in.date.toStdString() << "|" << in.mode << "|" << in.name.toStdString() << "|"
        << in.mass.toStdString() << "|" << in.height.toStdString() << "|" << in.age.toStdString() << "|"
        << in.female << "|" << in.meal << "|" << in.period.toStdString() << "|" << in.vol1.toStdString()
        << "|" << in.proz1.toStdString() << "|" << in.vol2.toStdString() << "|" << in.proz2.toStdString()
        << "|" << in.vol3.toStdString() << "|" << in.proz3.toStdString() << "|" << in.start.toStdString()
        << "}";
}

// Mode 0, male and meal index 1 come from the member initialisers. These values, the window's own
// start values and the default fixture file have to agree, since the first test compares all
// three.
Inputs DesignInputs() {
    Inputs in;
    // An empty date is not an empty text: the mask still shows its two points and eight blanks,
    // ten characters like "24.12.1998".
    in.date = QStringLiteral("  .  .    ");
    in.name = QStringLiteral("N. N.");
    in.mass = QStringLiteral("62");
    in.height = QStringLiteral("1,72");
    in.age = QStringLiteral("35");
    in.period = QStringLiteral("60");
    in.vol1 = QStringLiteral("01,00");
    in.proz1 = QStringLiteral("05,00");
    in.vol2 = in.proz2 = in.vol3 = in.proz3 = QStringLiteral("00,00");
    in.start = QStringLiteral("19:00");
    return in;
}

class FilesTest : public WidgetTest {
  protected:
    // Destroys a window that a test left open before the base fixture cleans up. Without the reset
    // the member would live until the fixture object itself is destroyed, and the exit save would
    // run after that clean-up.
    void TearDown() override {
        form.reset();
        WidgetTest::TearDown();
    }

    // The new window is constructed before the assignment destroys an old one, so a test has to
    // close the running window first. Otherwise the second window would start up before the first
    // has written its session file. The working directory at this moment decides which start-up
    // files are found.
    void Start() {
        form = std::make_unique<TForm1>();
        form->show();
        ProcessEvents();
    }
    // Closes the window: the shut-down writes the automatic session file.
    void Close() {
        // The form is destroyed, not hidden, and the pointer is null afterwards: no control may be
        // touched until the next Start.
        form.reset();
        ProcessEvents();
    }

    // Collects what the user would see, so a value that was loaded but did not reach its control
    // shows up as a difference.
    Inputs Shown() const {
        Inputs in;
        in.date = form->MaskEditDate->Text();
        // The mode comes from the global and not from the radio buttons; tests that care about the
        // buttons check them separately.
        in.mode = GeneralWidmarkMode;
        in.name = form->EditName->text();
        in.mass = form->MaskEdit1->Text();
        in.height = form->MaskEditHight->Text();
        in.age = form->MaskEditAge->Text();
        in.female = form->RadioButtonFem->Checked();
        in.meal = form->ComboBox1->ItemIndex();
        in.period = form->MaskEdit2->Text();
        in.vol1 = form->MaskEditVol1->Text();
        in.proz1 = form->MaskEditProz1->Text();
        in.vol2 = form->MaskEditVol2->Text();
        in.proz2 = form->MaskEditProz2->Text();
        in.vol3 = form->MaskEditVol3->Text();
        in.proz3 = form->MaskEditProz3->Text();
        in.start = form->MaskEditStartZeit->Text();
        return in;
    }

    // Every input differs from its design value; the name holds umlauts.
    static Inputs ChangedInputs() {
        // Mode 1 hides height and age, yet both are given changed values here. The round trips
        // thereby also prove that hidden fields are stored and restored.
        Inputs in;
        in.date = QStringLiteral("24.12.1998");
        in.mode = 1;
        in.name = QStringLiteral("Jürgen Müßig-Öztürk");
        in.mass = QStringLiteral("95");
        in.height = QStringLiteral("1,85");
        in.age = QStringLiteral("51");
        in.female = true;
        // The last of the four meals, whose indices run from 0 to 3.
        in.meal = 3;
        in.period = QStringLiteral("120");
        in.vol1 = QStringLiteral("00,50");
        in.proz1 = QStringLiteral("04,80");
        in.vol2 = QStringLiteral("00,20");
        in.proz2 = QStringLiteral("12,50");
        in.vol3 = QStringLiteral("00,04");
        in.proz3 = QStringLiteral("40,00");
        in.start = QStringLiteral("21:30");
        return in;
    }

    // The radio buttons are clicked rather than set, so the window's handlers run as they do for a
    // user. RadioButtonMode1 stands for mode 0 and RadioButtonMode2 for mode 1. Height and age are
    // filled in both modes, hidden or not.
    void Enter(const Inputs& in) {
        form->MaskEditDate->SetText(in.date);
        (in.mode == 0 ? form->RadioButtonMode1 : form->RadioButtonMode2)->click();
        form->EditName->setText(in.name);
        form->MaskEdit1->SetText(in.mass);
        form->MaskEditHight->SetText(in.height);
        form->MaskEditAge->SetText(in.age);
        (in.female ? form->RadioButtonFem : form->RadioButtonMale)->click();
        form->ComboBox1->SetItemIndex(in.meal);
        form->MaskEdit2->SetText(in.period);
        form->MaskEditVol1->SetText(in.vol1);
        form->MaskEditProz1->SetText(in.proz1);
        form->MaskEditVol2->SetText(in.vol2);
        form->MaskEditProz2->SetText(in.proz2);
        form->MaskEditVol3->SetText(in.vol3);
        form->MaskEditProz3->SetText(in.proz3);
        form->MaskEditStartZeit->SetText(in.start);
        ProcessEvents();
    }

    // Besides calculating, this sets a known starting point: with ResultsCurrent at 1, a later 0
    // must come from the step under test. It needs inputs that can be calculated, because the
    // assertion fails otherwise.
    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }

    // Black labels mean that the results belong to the shown inputs, grey ones that they are
    // stale. Callers compare with a vector of five equal colours, so a label added here needs that
    // count changed in the tests.
    std::vector<QColor> LabelColours() const {
        std::vector<QColor> colours;
        for (const QLabel* label : {form->LabelTmaxString, form->LabelMaxString, form->LabelMeanString,
                                    form->LabelMinString, form->LabelWidmarkVal}) {
            colours.push_back(FontColor(label));
        }
        return colours;
    }

    // The answer has to be set before the action is triggered, because trigger() runs the handler,
    // dialog included, before it returns. The same order holds for the two helpers below.
    void LoadSession(const QString& path) {
        AnswerFileDialog(path);
        form->ffnen1->trigger();
        ProcessEvents();
    }
    // Does not check that the save worked, so that failing saves can use it too; the caller looks
    // at the file or at the messages.
    void SaveSession(const QString& path) {
        AnswerFileDialog(path);
        form->Speichn1->trigger();
        ProcessEvents();
    }
    void LoadParameters(const QString& path) {
        AnswerFileDialog(path);
        form->LadeInitDatei1->trigger();
        ProcessEvents();
    }

    // Owns the window under test; null before Start and after Close.
    std::unique_ptr<TForm1> form;
};

// ---- the automatic session file ----

TEST_F(FilesTest, FirstStartInAnEmptyDirectoryThenCloseWritesTheFileWithTheStartTime) {
    Start();
    EXPECT_EQ(Shown(), DesignInputs());
    // Checked while the window is open: starting alone must not create the file, so the one found
    // afterwards comes from the exit.
    EXPECT_FALSE(QFile::exists(WorkFile("zecholin.ini")));
    Close();
    // A comparison byte for byte, which also fixes the order of the entries, the comment lines and
    // the line ends.
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), DefaultSessionFile());
    EXPECT_TRUE(messages.empty());
}

// Two full runs: the first stores changed inputs, the second has to show them and, left untouched,
// write the identical file again.
TEST_F(FilesTest, InputsAndTheStartTimeSurviveARestart) {
    Start();
    Enter(ChangedInputs());
    Close();
    // Read between the two runs, because the second exit writes the same file again and its result
    // is compared with this copy.
    const QByteArray stored = ReadAll(WorkFile("zecholin.ini"));
    // The name as Windows-1252 bytes; the start time after the fifteen entries.
    EXPECT_TRUE(stored.contains("\r\n[Name]\r\nJ\xFCrgen M\xFC\xDFig-\xD6zt\xFCrk\r\n"));
    EXPECT_TRUE(stored.contains("\r\n[Getr3_P]\r\n" + ChangedInputs().proz3.toLatin1() +
                                "\r\n\r\n[StartZeit]\r\n21:30\r\n"));

    Start();
    EXPECT_EQ(Shown(), ChangedInputs());
    EXPECT_TRUE(form->MaskEditHight->isHidden());
    EXPECT_TRUE(form->RadioButtonMode2->Checked());
    Close();
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), stored);
}

// Line ends as CR LF, LF or a lone CR (old Mac editors) are all line ends: the inputs are read and
// kept at exit.
TEST_F(FilesTest, SessionFileWithAnyLineEndsIsReadAndKept) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        QByteArray text = "\n#  Zecholin Masken Initialisierung\n#  wird automatisch erstellt\n\n[Name]\nMax "
                          "Muster\n\n[Gewicht]\n80\n\n[StartZeit]\n20:30\n";
        // The text is written with plain line feeds and converted as a whole, so comment lines,
        // blank lines and values all get the line end under test. For "\n" the replacement changes
        // nothing.
        text.replace("\n", end);
        WriteAll(WorkFile("zecholin.ini"), text);
        Start();
        EXPECT_EQ(form->EditName->text(), "Max Muster") << end;
        EXPECT_EQ(form->MaskEdit1->Text(), "80") << end;
        EXPECT_EQ(form->MaskEditStartZeit->Text(), "20:30") << end;
        Close();
        const QByteArray stored = ReadAll(WorkFile("zecholin.ini"));
        // The exit writes CR LF whatever the file had before, so the expected text is the same in
        // all three rounds.
        EXPECT_TRUE(stored.contains("\r\n[Name]\r\nMax Muster\r\n")) << end;
        EXPECT_TRUE(stored.contains("\r\n[Gewicht]\r\n80\r\n")) << end;
    }
    EXPECT_TRUE(messages.empty());
}

// A "zecholin.ini" the start-up cannot read (no known entry, or a damaged head) is never
// overwritten: the window says once where the inputs go instead, and keeps them there.
TEST_F(FilesTest, UnreadableAutomaticFileIsKeptAndTheInputsGoBesideIt) {
    // The second text needs its length given, since it begins with zero bytes and a plain C string
    // would end at the first. The count is 3 zeros, 2 for the line end, 6 for "[Name]", 2, 10 for
    // "Max Muster" and 2, which makes 25.
    const QByteArray texts[] = {"Einkaufsliste\r\nBrot\r\nMilch\r\n",
                                QByteArray("\0\0\0\r\n[Name]\r\nMax Muster\r\n", 25)};
    for (const QByteArray& text : texts) {
        WriteAll(WorkFile("zecholin.ini"), text);
        // The first round leaves a side file with "Erika" in it. If it stayed, the second round
        // would start from those inputs and show the other message.
        QFile::remove(WorkFile("zecholin-neu.ini"));
        messages.clear();
        Start();
        // ASSERT rather than EXPECT, because the next lines index the first message and would read
        // past the end of an empty list.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Hinweis");
        EXPECT_EQ(messages[0].text,
                  "Die Datei „zecholin.ini“ im Startordner kann nicht gelesen werden und bleibt "
                  "unverändert. Zecholin beginnt mit den Startwerten und speichert die "
                  "Eingaben beim Beenden in „zecholin-neu.ini“.");
        // Holds for the second text too, although it contains a [Name] entry: a damaged head
        // rejects the whole file, and "Max Muster" must not appear.
        EXPECT_EQ(form->EditName->text(), "N. N.");
        form->EditName->setText(QStringLiteral("Erika"));
        Close();
        EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), text);
        EXPECT_TRUE(ReadAll(WorkFile("zecholin-neu.ini")).contains("\r\n[Name]\r\nErika\r\n"));
    }
    // The next start goes on with the inputs kept there, and keeps them there again.
    messages.clear();
    // At this point "zecholin.ini" still holds the damaged second text, and the side file holds
    // "Erika" from the last round.
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Die Datei „zecholin.ini“ im Startordner kann nicht gelesen werden und bleibt "
              "unverändert. Zecholin beginnt mit den Eingaben aus „zecholin-neu.ini“ und "
              "speichert die Eingaben beim Beenden in „zecholin-neu.ini“.");
    EXPECT_EQ(form->EditName->text(), "Erika");
    Close();
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), texts[1]);
    // When that cannot be read either, nothing is written at all.
    WriteAll(WorkFile("zecholin-neu.ini"), "Notizen\r\n");
    messages.clear();
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].text.endsWith(QStringLiteral("Auch „zecholin-neu.ini“ kann nicht gelesen werden; "
                                                 "Zecholin beginnt mit den Startwerten und speichert die "
                                                 "Eingaben beim Beenden nicht.")));
    // With both files unreadable the exit has no place left to write to, so both have to come out
    // byte for byte as they went in.
    Close();
    EXPECT_EQ(ReadAll(WorkFile("zecholin-neu.ini")), QByteArray("Notizen\r\n"));
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), texts[1]);
    // Loaded from the menu, such a file changes no input and says so.
    QFile::remove(WorkFile("zecholin.ini"));
    WriteAll(WorkFile("liste.ini"), "Einkaufsliste\r\nBrot\r\n");
    messages.clear();
    // The unreadable side file is still there, but "zecholin.ini" is gone. The single message
    // counted below has to come from the menu load, so this start must say nothing about the side
    // file.
    Start();
    // A name that differs from the design value, so a load that reset the inputs would be noticed
    // as well as one that changed them.
    form->EditName->setText(QStringLiteral("Erika"));
    LoadSession(WorkFile("liste.ini"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Die Datei „%1“ enthält keine Eingaben, die Zecholin lesen kann; keine "
                             "Eingabe wurde geändert.")
                  .arg(WorkFile("liste.ini")));
    EXPECT_EQ(form->EditName->text(), "Erika");
}

// The colours at start-up depend on whether the restored inputs are the design values: one
// differing weight turns all five labels grey, an identical file leaves them black.
TEST_F(FilesTest, StartWithDifferingSessionFileShowsGreyLabelsAnIdenticalOneBlack) {
    QByteArray differing = DefaultSessionFile();
    // The pattern includes the entry name and both line ends, so another value of 62 cannot be
    // hit. A replacement that found nothing would show up in the check for "80" below.
    differing.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n80\r\n");
    WriteAll(WorkFile("zecholin.ini"), differing);
    Start();
    EXPECT_EQ(form->MaskEdit1->Text(), "80");
    EXPECT_EQ(ResultsCurrent, 0);
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clGray));
    Close();

    // Needed because the first window's exit has just stored the weight of 80 again.
    WriteAll(WorkFile("zecholin.ini"), DefaultSessionFile());
    Start();
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clBlack));
}

// The automatic file belongs to the directory of the start. Neither the path of a loaded file, nor
// that of a saved one, nor a changed working directory may move it.
TEST_F(FilesTest, OtherDirectoriesDuringTheRunLeaveTheAutomaticFileInTheStartDirectory) {
    ASSERT_TRUE(QDir(WorkDir()).mkpath("andere/Ordner"));
    const QString other = WorkFile("andere/Ordner/geladen.ini");
    QByteArray loaded = DefaultSessionFile();
    loaded.replace("[Alter]\r\n35\r\n", "[Alter]\r\n44\r\n");
    WriteAll(other, loaded);

    Start();
    LoadSession(other);
    EXPECT_EQ(form->MaskEditAge->Text(), "44");
    // Saved while the weight is still 62. The change to 77 comes afterwards, so this file must
    // equal the loaded one, and the exit file alone carries the new weight.
    SaveSession(WorkFile("andere/gespeichert.ini"));
    form->MaskEdit1->SetText("77");
    // A file dialog may leave another working directory behind.
    QDir::setCurrent(WorkFile("andere"));
    Close();

    EXPECT_EQ(ReadAll(other), loaded);
    QByteArray expected = loaded;
    expected.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n77\r\n");
    // The exit file combines both sources: the age of 44 from the loaded file and the weight of 77
    // typed later.
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), expected);
    EXPECT_EQ(ReadAll(WorkFile("andere/gespeichert.ini")), loaded);
    EXPECT_FALSE(QFile::exists(WorkFile("andere/zecholin.ini")));
}

// The limit exercised here is one of total length. Each folder name stays near thirty characters,
// while the whole path reaches at least 300.
TEST_F(FilesTest, StartDirectoryWithALongPathKeepsItsAutomaticFile) {
    QString deep = WorkDir();
    while (deep.size() < 300) {
        // The current length goes into the name, which makes the folder names differ from one
        // another.
        deep += QStringLiteral("/ein_recht_langer_Ordnername_") + QString::number(deep.size());
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(deep));
    Start();
    form->MaskEdit1->SetText("81");
    Close();
    QByteArray expected = DefaultSessionFile();
    expected.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n81\r\n");
    EXPECT_EQ(ReadAll(deep + QStringLiteral("/zecholin.ini")), expected);
}

// Uses std::filesystem and std::ifstream instead of WorkFile and ReadAll, because the lone byte
// 0xFC is not valid UTF-8 and would not survive the way through a QString.
TEST_F(FilesTest, StartDirectoryWhoseNameIsNotUtf8KeepsItsAutomaticFile) {
    // "M\xFCller" as Windows-1252 or Latin-1 bytes: no valid UTF-8.
    const std::filesystem::path start =
        std::filesystem::path(QFile::encodeName(WorkDir()).toStdString()) / std::string("M\xFCller");
    ASSERT_TRUE(std::filesystem::create_directory(start));
    // Sets the process's working directory from the raw bytes; the window has to find its start
    // folder from there.
    std::filesystem::current_path(start);
    Start();
    Close();
    std::ifstream in(start / "zecholin.ini", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(QByteArray::fromStdString(written), DefaultSessionFile());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilesTest, FailedSaveAtExitIsSilentAndKeepsWhatIsInTheWay) {
    // The window starts before the obstacle exists, so the start-up finds no file and has nothing
    // to report. The obstacle is a folder with content, which a rename cannot replace with a file.
    Start();
    // Something that cannot be replaced by a file stands where the automatic file goes.
    ASSERT_TRUE(QDir(WorkDir()).mkpath("zecholin.ini/inhalt"));
    Close();
    // Checks the inner folder, since an exit that cleared the way by deleting would remove that
    // first.
    EXPECT_TRUE(QFileInfo(WorkFile("zecholin.ini/inhalt")).isDir());
    EXPECT_TRUE(messages.empty());
}

// FIFOs under both start-up names: the window comes up with the defaults at once (the reads
// used to wait for a writer forever), and the exit does not open the FIFO either.
TEST_F(FilesTest, FifosUnderTheStartUpNamesAreNeitherReadNorWritten) {
    for (const char* name : {"zecholin.ini", "bac_ini.bac"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(WorkFile(name)).constData(), 0666), 0);
    Start();
    // Reaching this line is part of the proof: a blocking read of either FIFO would have kept the
    // constructor from returning.
    EXPECT_EQ(Shown(), DesignInputs());
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("BAK Initialisierung: Auto"));
    Close();
    for (const char* name : {"zecholin.ini", "bac_ini.bac"}) {
        struct stat st {};
        // lstat inspects the directory entry without opening it. ReadAll would not do here, as
        // opening a FIFO for reading waits for a writer.
        ASSERT_EQ(::lstat(QFile::encodeName(WorkFile(name)).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    }
    EXPECT_TRUE(messages.empty());
}

// A device node that the automatic file's name links to is never replaced (run as root, that
// would replace a system device).
TEST_F(FilesTest, ExitSaveLeavesADeviceNodeBehindALinkAlone) {
    const std::string device = QFile::encodeName(WorkFile("geraet")).toStdString();
    // Creating a device node needs privileges. Without them the test fails here and prints the
    // system's reason.
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
    // The link target is relative and is resolved from the folder that holds the link, so it
    // points at the node just created.
    std::filesystem::create_symlink("geraet", QFile::encodeName(WorkFile("zecholin.ini")).toStdString());
    Start();
    Close();
    struct stat st {};
    ASSERT_EQ(::lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // The type alone would not tell a replaced node from the old one; the device number has to
    // match as well.
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_TRUE(QFileInfo(WorkFile("zecholin.ini")).isSymLink());
    // The full listing also rules out a temporary file left beside the link. QDir::System is
    // needed for the device node to be listed at all.
    EXPECT_EQ(
        QDir(WorkDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"geraet", "zecholin.ini"}));
    EXPECT_TRUE(messages.empty());
}

// Removes a tree that may be deeper than PATH_MAX, one folder at a time.
void RemoveTreeAt(int parent, const char* name) {
    // A single name relative to an open folder keeps the call within the path limit at whatever
    // depth. O_NOFOLLOW makes a symbolic link fail to open, so the link itself is removed below
    // and its target is not entered.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    // Plain files and links end up here, since O_DIRECTORY and O_NOFOLLOW refuse them, and are
    // unlinked as entries.
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    // The names are gathered first and the stream is closed before anything is deleted, so the
    // folder does not change while it is being read.
    std::vector<std::string> children;
    // closedir also closes the descriptor that the stream was given. The duplicate is spent on
    // that, and fd stays open for the recursion.
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                children.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    // The children go first because AT_REMOVEDIR removes empty folders only. One descriptor stays
    // open per level, so the depth is bounded by the process's limit on open files.
    for (const std::string& child : children)
        RemoveTreeAt(fd, child.c_str());
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// A start folder whose path is longer than the system's path limit still gets its file.
TEST_F(FilesTest, StartFolderBeyondThePathLimitKeepsItsAutomaticFile) {
    const std::string step(200, 'p');
    ASSERT_EQ(::chdir(QFile::encodeName(WorkDir()).constData()), 0);
    std::size_t depth = 0;
    // Runs until the part below the work folder exceeds the limit by itself. With a PATH_MAX of
    // 4096 and 201 characters per level, 20 levels give 4020 and go on, 21 give 4221 and stop.
    while (depth * (step.size() + 1) <= PATH_MAX) {
        // Creating and entering one level at a time keeps the paths passed to the system short;
        // the full path could not be passed in one call.
        ASSERT_EQ(::mkdir(step.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(step.c_str()), 0);
        ++depth;
    }
    // Holds on to the folder by descriptor. Its absolute path is too long to open later, so the
    // written file is reached through openat.
    const int start = ::open(".", O_RDONLY | O_DIRECTORY);
    Start();
    form->MaskEdit1->SetText("81");
    Close();
    QByteArray expected = DefaultSessionFile();
    expected.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n81\r\n");
    const int file = ::openat(start, "zecholin.ini", O_RDONLY);
    ASSERT_GE(file, 0);
    // The buffer has to be larger than the session file, because one read is made and the array is
    // then cut to the number of bytes it returned. A longer file would be truncated and compare as
    // different.
    QByteArray written(4096, '\0');
    written.resize(::read(file, written.data(), written.size()));
    ::close(file);
    ::close(start);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(messages.empty());
    // Steps out of the deep tree before removing it. It also gives AT_FDCWD its meaning in the
    // next call, where the top folder is named relative to the work folder.
    ASSERT_EQ(::chdir(QFile::encodeName(WorkDir()).constData()), 0);
    RemoveTreeAt(AT_FDCWD, step.c_str());
}

// A start folder deleted during the run gets nothing, and nothing goes anywhere else; one deleted
// before the start leaves no path into the root folder either.
TEST_F(FilesTest, DeletedStartFolderGetsNothingAndNothingGoesElsewhere) {
    ASSERT_TRUE(QDir(WorkDir()).mkpath("weg"));
    ASSERT_TRUE(QDir::setCurrent(WorkFile("weg")));
    Start();
    // rmdir removes empty folders only, so its success also shows that the running window has put
    // nothing there yet.
    ASSERT_TRUE(QDir(WorkDir()).rmdir("weg"));
    Close();
    // Hidden and system entries are included, so neither a dot file nor a leftover temporary file
    // can go unnoticed.
    EXPECT_TRUE(
        QDir(WorkDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(messages.empty());

    ASSERT_TRUE(QDir(WorkDir()).mkpath("vorher"));
    ASSERT_TRUE(QDir::setCurrent(WorkFile("vorher")));
    ASSERT_TRUE(QDir(WorkDir()).rmdir("vorher"));
    Start();
    // If the start folder cannot be determined, an empty path joined with the file name would give
    // "/zecholin.ini", a file in the root folder. This check catches that before the exit tries to
    // save.
    EXPECT_FALSE(SessionAutoPath.startsWith(QStringLiteral("/zecholin"))) << SessionAutoPath.toStdString();
    Close();
    EXPECT_TRUE(
        QDir(WorkDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(messages.empty());
    // The current folder no longer exists, so a valid one is set before the fixture's clean-up.
    ASSERT_TRUE(QDir::setCurrent(WorkDir()));
}

// The name field takes only what the session file can hold (Windows-1252); others are not
// taken when typed or pasted, instead of turning into "?" in the file.
TEST_F(FilesTest, NameFieldTakesOnlyCharactersTheSessionFileCanHold) {
    Start();
    form->EditName->clear();
    form->EditName->setFocus();
    // Typed one character at a time, as a keyboard (or an input method) delivers them.
    const QString typed = QString::fromUtf8("Müller€\u03A9\u4E2D\xF0\x9F\x98\x80 ß");
    // A character outside the basic plane occupies two QChars and has to arrive in one key event.
    // The emoji begins at index 9: width is 2, i becomes 10, and the loop goes on at 11 with the
    // blank.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const qsizetype width = typed[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, width));
        QApplication::sendEvent(form->EditName, &press);
        i += width - 1;
    }
    // The Greek letter, the Chinese character and the emoji are dropped one by one; the euro sign
    // and ß exist in Windows-1252 and stay.
    EXPECT_EQ(form->EditName->text(), QString::fromUtf8("Müller€ ß"));
    // The pasted text mixes both kinds: Ł, ź and the line break go, ó stays, and the rest is
    // inserted rather than the whole paste being refused.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("-\u0141\u00F3d\u017A-\nZwei"));
    // Puts the cursor at the end without selecting, so the paste appends instead of replacing the
    // typed text.
    form->EditName->end(false);
    form->EditName->paste();
    EXPECT_EQ(form->EditName->text(), QString::fromUtf8("Müller€ ß-ód-Zwei"));
    SaveSession(WorkFile("name.ini"));
    form->EditName->setText(QStringLiteral("anders"));
    LoadSession(WorkFile("name.ini"));
    EXPECT_EQ(form->EditName->text(), QString::fromUtf8("Müller€ ß-ód-Zwei"));
    // The load above has already proved that the file exists with the right name, so the absence
    // of a question mark cannot come from an unreadable file.
    EXPECT_FALSE(ReadAll(WorkFile("name.ini")).contains('?'));
}

// ---- saving and loading from the menu ----

TEST_F(FilesTest, MenuSaveAndLoadRoundTripOfAllValues) {
    // A blank and an umlaut in the file name take the path through the same trip as the values.
    const QString path = WorkFile("Sitzung Müller.ini");
    Start();
    Enter(ChangedInputs());
    Calculate();
    SaveSession(path);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(fileDialogs[0].filter, kSessionFilter);
    EXPECT_EQ(ResultsCurrent, 1); // saving leaves the results alone
    EXPECT_EQ(SessionFileName, path);

    // Puts different values into the controls first. Without this the comparison after the load
    // would hold even if nothing had been read.
    Enter(DesignInputs());
    LoadSession(path);
    ASSERT_EQ(fileDialogs.size(), 2u);
    EXPECT_EQ(fileDialogs[1].kind, FileDialogKind::Open);
    EXPECT_EQ(fileDialogs[1].filter, kSessionFilter);
    EXPECT_EQ(Shown(), ChangedInputs()); // the start time among them
    EXPECT_EQ(ResultsCurrent, 0);
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clGray));
    EXPECT_TRUE(messages.empty());
}

// Guards the line structure of the session file: an empty value must not make the reader take the
// next line for it, and a value beginning with "#" must not be skipped as a comment.
TEST_F(FilesTest, EmptyAndHashTextsComeBackWithoutShiftingOtherValues) {
    Start();
    form->EditName->setText(QString());
    form->MaskEdit1->SetText(QString());
    form->MaskEditAge->SetText(QString());
    form->MaskEdit2->SetText(QString());
    SaveSession(WorkFile("leer.ini"));
    form->EditName->setText(QStringLiteral("#1 Fan"));
    SaveSession(WorkFile("raute.ini"));

    // Fills all controls with other values, so a field that the load skipped would keep visible
    // traces.
    Enter(ChangedInputs());
    LoadSession(WorkFile("leer.ini"));
    Inputs expected = DesignInputs();
    expected.name.clear();
    expected.mass.clear();
    expected.age.clear();
    expected.period.clear();
    EXPECT_EQ(Shown(), expected); // the saved start time too

    LoadSession(WorkFile("raute.ini"));
    expected.name = QStringLiteral("#1 Fan");
    EXPECT_EQ(Shown(), expected);
}

TEST_F(FilesTest, NameOfMoreThanEightyCharactersLoadsWhole) {
    Start();
    // 100 characters, the umlauts first. Each takes one byte in Windows-1252, so a limit of eighty
    // would cut the name inside the run of "b".
    const QString longName = QStringLiteral("Ä").repeated(30) + QStringLiteral("b").repeated(70);
    form->EditName->setText(longName);
    SaveSession(WorkFile("lang.ini"));
    form->EditName->setText(QStringLiteral("x"));
    LoadSession(WorkFile("lang.ini"));
    EXPECT_EQ(form->EditName->text(), longName);
    // The weight is checked as well, since the remainder of a split name could push other entries
    // out of place.
    EXPECT_EQ(form->MaskEdit1->Text(), "62");
}

// One small session file and its effect: expect receives the design inputs and changes what the
// load should have changed. An empty function therefore demands that the load alters none of the
// inputs.
struct LoadCase {
    const char* name;
    QByteArray file;
    std::function<void(Inputs&)> expect;
};

TEST_F(FilesTest, LoadedValuesReachTheControls) {
    // Files with a single entry show that missing entries leave their controls alone. Times are
    // padded to the mask: "9:05" in the file has to appear as " 9:05".
    const LoadCase cases[] = {
        {"only mode 1", "\r\n[Mode]\r\n1\r\n", [](Inputs& in) { in.mode = 1; }},
        // Not a mode the program writes: taken as the general mode.
        {"mode 7", "\r\n[Mode]\r\n7\r\n", [](Inputs& in) { in.mode = 1; }},
        {"female 1", "\r\n[Geschlecht]\r\n1\r\n", [](Inputs& in) { in.female = true; }},
        {"female 7", "\r\n[Geschlecht]\r\n7\r\n", [](Inputs& in) { in.female = true; }},
        {"meal 3", "\r\n[MahlZeitIndex]\r\n3\r\n", [](Inputs& in) { in.meal = 3; }},
        {"meal 0", "[MahlZeitIndex]\n0\n", [](Inputs& in) { in.meal = 0; }},
        // Outside the four meals: the box keeps its selection.
        {"meal 4", "\r\n[MahlZeitIndex]\r\n4\r\n", [](Inputs&) {}},
        {"meal -1", "\r\n[MahlZeitIndex]\r\n-1\r\n", [](Inputs&) {}},
        {"none of the keys", "\r\n[iBacMode]\r\n1\r\n\r\n[rDel60]\r\n1.0\r\n2.0\r\n3.0\r\n", [](Inputs&) {}},
        {"start time", "\r\n[StartZeit]\r\n21:30\r\n", [](Inputs& in) { in.start = "21:30"; }},
        {"start time of one digit", "\r\n[StartZeit]\r\n9:05\r\n", [](Inputs& in) { in.start = " 9:05"; }},
        {"start time no clock time", "\r\n[StartZeit]\r\n25:00\r\n", [](Inputs&) {}},
        {"other order with comments",
         "[TrinkZeit]\n# Minuten\n\n90\n[Name]\r\n# wer\r\nO\xDF"
         "e\r\n[Gewicht]   kg\r\n70\r\n",
         [](Inputs& in) {
             in.period = "90";
             // The literal above is split after \xDF because the following "e" is a hexadecimal
             // digit and would otherwise be read as part of the escape.
             in.name = QStringLiteral("Oße");
             in.mass = "70";
         }},
    };
    for (const LoadCase& c : cases) {
        // Each case starts from the design values, not from the previous case's exit file.
        QFile::remove(WorkFile("zecholin.ini"));
        Start();
        WriteAll(WorkFile("s.ini"), c.file);
        // Makes the results current, so the 0 expected at the end of the round can be put down to
        // the load.
        Calculate();
        LoadSession(WorkFile("s.ini"));
        Inputs expected = DesignInputs();
        c.expect(expected);
        EXPECT_EQ(Shown(), expected) << c.name;
        // Height, age and their labels apply to mode 0 only, so all four have to be hidden exactly
        // when mode 1 is expected.
        EXPECT_EQ(form->MaskEditHight->isHidden(), expected.mode == 1) << c.name;
        EXPECT_EQ(form->MaskEditAge->isHidden(), expected.mode == 1) << c.name;
        EXPECT_EQ(form->LabelHight->isHidden(), expected.mode == 1) << c.name;
        EXPECT_EQ(form->LabelAge->isHidden(), expected.mode == 1) << c.name;
        EXPECT_EQ(form->RadioButtonMode2->Checked(), expected.mode == 1) << c.name;
        EXPECT_EQ(form->RadioButtonMale->Checked(), !expected.female) << c.name;
        // Every load marks the results stale.
        EXPECT_EQ(ResultsCurrent, 0) << c.name;
        Close();
    }
}

// The stored 7 has to be turned into mode 1 on loading; the click then has to lead back to mode 0
// and bring the hidden fields back.
TEST_F(FilesTest, AfterLoadingAnUnknownModeTheModeButtonsStillSwitch) {
    Start();
    WriteAll(WorkFile("s.ini"), "\r\n[Mode]\r\n7\r\n");
    LoadSession(WorkFile("s.ini"));
    form->RadioButtonMode1->click();
    ProcessEvents();
    EXPECT_EQ(GeneralWidmarkMode, 0);
    EXPECT_FALSE(form->MaskEditHight->isHidden());
}

TEST_F(FilesTest, LoadingModeZeroBringsTheIndividualFieldsBack) {
    Start();
    // Hides the four widgets first, so the load of mode 0 has something to undo.
    form->RadioButtonMode2->click();
    WriteAll(WorkFile("s.ini"), "\r\n[Mode]\r\n0\r\n");
    LoadSession(WorkFile("s.ini"));
    EXPECT_EQ(GeneralWidmarkMode, 0);
    EXPECT_TRUE(form->RadioButtonMode1->Checked());
    for (QWidget* w : std::initializer_list<QWidget*>{form->MaskEditHight, form->MaskEditAge,
                                                      form->LabelHight, form->LabelAge}) {
        // isVisible is stricter than the opposite of isHidden: the parents have to be visible too.
        EXPECT_TRUE(w->isVisible());
    }
}

// After a save the window knows a file name. A cancel must not be mistaken for choosing that name
// again, neither for saving nor for loading.
TEST_F(FilesTest, CancelledSessionDialogsChangeNothing) {
    Start();
    Enter(ChangedInputs());
    SaveSession(WorkFile("a.ini"));
    Calculate();
    const Inputs before = Shown();
    const QByteArray saved = ReadAll(WorkFile("a.ini"));

    // This one edit exposes both mistakes: saving again would put "anders" into the file, loading
    // again would remove it from the field. The name does not take part in the calculation, so the
    // results stay current.
    form->EditName->setText(QStringLiteral("anders"));
    CancelFileDialog();
    form->Speichn1->trigger(); // would write the previous file again
    CancelFileDialog();
    form->ffnen1->trigger(); // would load the previous file again
    ProcessEvents();

    EXPECT_EQ(ReadAll(WorkFile("a.ini")), saved);
    EXPECT_EQ(form->EditName->text(), "anders");
    Inputs expected = before;
    expected.name = QStringLiteral("anders");
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clBlack));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilesTest, MenuSaveWithoutExtensionAddsIni) {
    Start();
    WriteAll(WorkFile("alt"), "vorhanden");
    // The name as typed in the dialog and the name expected on disk. The extension is added only
    // when the typed name has none and no such file exists.
    struct Case {
        const char* typed;
        const char* written;
    };
    // An existing file picked in the dialog is replaced under its own name.
    const Case cases[] = {
        {"abend", "abend.ini"}, {"abend.txt", "abend.txt"}, {"alt", "alt"}, {"x.y/z", "x.y/z.ini"}};
    // The folder has to exist, as a save does not create it. Its dot must not count as an
    // extension of the file: "x.y/z" becomes "x.y/z.ini".
    ASSERT_TRUE(QDir(WorkDir()).mkpath("x.y"));
    for (const Case& c : cases) {
        SaveSession(WorkFile(c.typed));
        EXPECT_TRUE(ReadAll(WorkFile(c.written)).contains("[StartZeit]")) << c.typed;
        // The remembered name has to be the one really written, with the added extension.
        EXPECT_EQ(SessionFileName, WorkFile(c.written)) << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilesTest, FailedMenuSaveSaysSoAndKeepsWhatWasThere) {
    Start();
    ASSERT_TRUE(QDir(WorkDir()).mkpath("ordner"));
    WriteAll(WorkFile("ordner/inhalt.txt"), "bleibt");
    // Two ways to fail: a parent folder that does not exist, and a target that is itself a folder
    // with content. The second exists under the typed name, so no ".ini" is added that would let
    // the save succeed.
    const QString targets[] = {WorkFile("gibt/es/nicht.ini"), WorkFile("ordner")};
    for (const QString& target : targets) {
        messages.clear();
        SaveSession(target);
        ASSERT_EQ(messages.size(), 1u) << target.toStdString();
        EXPECT_EQ(messages[0].caption, "Hinweis");
        EXPECT_TRUE(messages[0].text.contains("konnte nicht geschrieben werden"))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(target)));
    }
    EXPECT_EQ(ReadAll(WorkFile("ordner/inhalt.txt")), "bleibt");
    // The failed save must not have created the missing parent folder on the way.
    EXPECT_FALSE(QFile::exists(WorkFile("gibt")));
}

TEST_F(FilesTest, SaveThatFailsHalfwayKeepsThePreviousFileWhole) {
    Start();
    SaveSession(WorkFile("s.ini"));
    const QByteArray previous = ReadAll(WorkFile("s.ini"));
    // The later comparison means something only if the first save was complete, so this is
    // asserted before going on.
    ASSERT_EQ(previous, DefaultSessionFile());
    Enter(ChangedInputs());
    {
        // The limit is confined to this block, so it is lifted again before the file is read back
        // and before the exit save.
        FileSizeLimit limit(100);
        SaveSession(WorkFile("s.ini"));
    }
    EXPECT_EQ(ReadAll(WorkFile("s.ini")), previous);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Hinweis");
}

// ---- the parameter file ----

TEST_F(FilesTest, WithoutParameterFileTheDefaultsAndTheVolumeBasisApply) {
    Start();
    // Panel 4 names the source of the parameters, panel 3 the basis they use.
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/vol");
    EXPECT_EQ(form->Graph1->Subtitle(), kVolumeSubtitle);
    EXPECT_EQ(form->Bac.iBacMode, 0);
    // The built-in value. The next test expects it again beside a file that does not mention rWr.
    EXPECT_DOUBLE_EQ(form->Bac.rWr[1], 0.73);
}

// A partial file changes just what it names: the basis switches to mass, while the factors keep
// their built-in values. At start-up the status bar shows the bare file name, for menu files the
// path that was picked.
TEST_F(FilesTest, StartUpParameterFileWithOnlyTheMassBasis) {
    WriteAll(WorkFile("bac_ini.bac"), "\r\n[iBacMode]\r\n1\r\n");
    Start();
    EXPECT_EQ(form->Bac.iBacMode, 1);
    EXPECT_DOUBLE_EQ(form->Bac.rWr[1], 0.73);
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/w");
    EXPECT_EQ(form->StatusBar1->PanelText(4), "bac_ini.bac");
    EXPECT_EQ(form->Graph1->Subtitle(), kMassSubtitle);
}

TEST_F(FilesTest, MenuParameterFilesOverlayEachOtherAndMarkTheResultsStale) {
    const QString a = WorkFile("A.BAC");
    const QString b = WorkFile("b.bac");
    // Six values for rWr and the mass basis. Index 4 is the fifth value, 0.5, where the built-in
    // one is 0.66.
    WriteAll(a, "\r\n[rWr]\r\n0.5\r\n0.6\r\n0.7\r\n0.4\r\n0.5\r\n0.6\r\n\r\n[iBacMode]\r\n1\r\n");
    // Contains no rWr, so the values of the first file have to remain in force after this load.
    // Its third rDel60 value, 1.4, replaces the built-in 1.9.
    WriteAll(b, "\r\n[iBacMode]\r\n0\r\n\r\n[rDel60]\r\n1.0\r\n1.2\r\n1.4\r\n");
    Start();

    Calculate();
    LoadParameters(a);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(fileDialogs[0].filter, kParamFilter);
    EXPECT_EQ(ParamFileName, a);
    EXPECT_EQ(form->StatusBar1->PanelText(4), a);
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/w");
    EXPECT_EQ(form->Graph1->Subtitle(), kMassSubtitle);
    EXPECT_DOUBLE_EQ(form->Bac.rWr[4], 0.5);
    EXPECT_EQ(ResultsCurrent, 0);
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clGray));

    Calculate();
    LoadParameters(b);
    EXPECT_DOUBLE_EQ(form->Bac.rWr[4], 0.5); // kept from A
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.4);
    EXPECT_EQ(form->StatusBar1->PanelText(4), b);
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/vol");
    EXPECT_EQ(form->Graph1->Subtitle(), kVolumeSubtitle);
    EXPECT_EQ(ResultsCurrent, 0);

    // A file that has gone: back to all defaults.
    Calculate();
    // The file disappears after having been loaded once. Picking it again drops what both files
    // had set, not just its own values.
    QFile::remove(a);
    LoadParameters(a);
    EXPECT_DOUBLE_EQ(form->Bac.rWr[4], 0.66);
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.9);
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    EXPECT_EQ(ResultsCurrent, 0);
}

// A file with an implausible value is not used at all: the defaults apply, the status bar says
// so, and a notice names the entry, the value and its range.
TEST_F(FilesTest, ImplausibleParameterFileIsNotUsedAndNamesTheEntry) {
    WriteAll(WorkFile("bac_ini.bac"), "\r\n[iBacMode]\r\n1\r\n\r\n[rSpecGrav]\r\n0.8327\r\n1e300\r\n");
    Start();
    // The mass basis stands before the bad value in the file and is valid by itself. It must still
    // not take effect, since a file is used as a whole or not at all.
    EXPECT_EQ(form->Bac.iBacMode, 0);
    EXPECT_DOUBLE_EQ(form->Bac.rSpecGrav[1], 0.7893);
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/vol");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Hinweis");
    // The message counts values from 1, so "2. Wert" is index 1 in the array.
    EXPECT_EQ(messages[0].text,
              "„[rSpecGrav]“ (2. Wert) 1e300 in „bac_ini.bac“: erlaubt sind 0,7 bis 0,9 g/ml. "
              "Die Parameterdatei wird nicht verwendet; es gelten die eingebauten Werte.");

    // Through the menu, after a good file: back to the defaults, not to the good file's values.
    const QString good = WorkFile("good.bac");
    const QString bad = WorkFile("bad.bac");
    WriteAll(good, "\r\n[rDel60]\r\n1.0\r\n1.2\r\n1.4\r\n");
    // Two good values followed by 14, above the upper bound of 3,5. The good 1.0 and 1.2 must not
    // be taken over either.
    WriteAll(bad, "\r\n[rDel60]\r\n1.0\r\n1.2\r\n14\r\n");
    LoadParameters(good);
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.4);
    LoadParameters(bad);
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.9);
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    // The messages are not cleared in between: one comes from the start-up file and one from the
    // bad file, so the good file must have caused none.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(
        messages[1].text.startsWith("„[rDel60]“ (3. Wert) 14 in „" + bad + "“: erlaubt sind 0,5 bis 3,5"))
        << messages[1].text.toStdString();
}

TEST_F(FilesTest, CancelledParameterDialogKeepsParametersNameAndResults) {
    // Basis and rDel60 both differ from the built-in values, so a fall back to the defaults would
    // be visible.
    WriteAll(WorkFile("bac_ini.bac"), "\r\n[iBacMode]\r\n1\r\n\r\n[rDel60]\r\n1.0\r\n1.2\r\n1.4\r\n");
    Start();
    Calculate();
    // Before any file was picked: a cancel must not fall back to the defaults.
    CancelFileDialog();
    form->LadeInitDatei1->trigger();
    ProcessEvents();
    EXPECT_EQ(form->Bac.iBacMode, 1);
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.4);
    EXPECT_EQ(ParamFileName, "bac_ini.bac");
    EXPECT_EQ(form->StatusBar1->PanelText(4), "bac_ini.bac");
    EXPECT_EQ(ResultsCurrent, 1);

    // After a pick: a cancel must not read that file again over changed parameters.
    const QString other = WorkFile("other.bac");
    WriteAll(other, "\r\n[rDel60]\r\n1.1\r\n1.3\r\n1.5\r\n");
    LoadParameters(other);
    // The file is rewritten after it was loaded. If the cancel read it again, the third value
    // would become 2.5 instead of staying 1.5.
    WriteAll(other, "\r\n[rDel60]\r\n2.1\r\n2.3\r\n2.5\r\n");
    Calculate();
    CancelFileDialog();
    form->LadeInitDatei1->trigger();
    ProcessEvents();
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.5);
    EXPECT_EQ(ResultsCurrent, 1);
}

} // namespace

namespace {

// A session with values out of range keeps them in their fields, red, with the reason over the
// results; loaded from the menu it is said once in a "Hinweis", at start-up by the marks alone.
TEST_F(FilesTest, SessionValuesOutOfRangeAreKeptMarkedAndSaidOnce) {
    // One value above its range (400 against at most 300 kg) and one below (0 against at least 1
    // min), so both ends are covered.
    const QByteArray session = "\r\n[Gewicht]\r\n400\r\n\r\n[TrinkZeit]\r\n0\r\n";
    QFile file(WorkFile(QStringLiteral("zu_schwer.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(session);
    file.close();
    Start();
    LoadSession(file.fileName());
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("400"));
    // Trimmed because the mask may pad the short number with blanks, which do not matter here.
    EXPECT_EQ(form->MaskEdit2->Text().trimmed(), QStringLiteral("0"));
    for (QWidget* field : std::initializer_list<QWidget*>{form->MaskEdit1, form->MaskEdit2})
        EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Text), clRed);
    EXPECT_TRUE(form->resultNote->isVisible());
    // The note has its own order, drinking time before body weight, although the file lists them
    // the other way round.
    EXPECT_EQ(form->resultNote->text(),
              QStringLiteral("Nicht berechnet – Trink-Zeitraum: 1 bis 4320 min; Körpermasse: 1 bis 300 kg"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("„zu_schwer.ini“ enthält Werte außerhalb")))
        << messages[0].text.toStdString();

    // Calculating keeps the values and says nothing more in a box.
    messages.clear();
    // The button is clicked directly because the Calculate helper asserts current results, which
    // these inputs cannot give.
    form->BitBtnCalc->click();
    ProcessEvents();
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("400"));
    EXPECT_TRUE(messages.empty());

    // The same values restored at start-up: marked, no box.
    form.reset();
    // Closing the window has just written this file, and QFile::copy refuses to overwrite an
    // existing one. The relative names rely on the work folder being the current directory.
    QFile::remove(QStringLiteral("zecholin.ini"));
    ASSERT_TRUE(QFile::copy(file.fileName(), QStringLiteral("zecholin.ini")));
    messages.clear();
    Start();
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("400"));
    EXPECT_EQ(form->MaskEdit1->palette().color(QPalette::Active, QPalette::Text), clRed);
    EXPECT_TRUE(form->resultNote->isVisible());
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

// Case files as the window keeps them: opened at the start and written back at exit byte for
// byte, whatever part of the case they hold; a damaged entry of the case is named in a "Hinweis"
// and left out of the calculations, and kept in the file as it stood, as is the rest of the file.
TEST_F(FilesTest, CaseFilesAreWrittenBackUnchangedAtExit) {
    // Builds the input with the program's own writer, so the bytes are in the exact form that an
    // exit has to reproduce. The parameter is generic because every lambda passed in has its own
    // type.
    const auto withCase = [](auto set) {
        SessionData data;
        data.Name.value = "Erika Muster";
        data.BackCalcIncident.value = "1:00";
        // Stored with a leading blank, while the incident time "1:00" has none. Both have to come
        // back as they are.
        data.BackCalcSample.value = " 2:30";
        data.BackCalcMeasured.value = "1,10";
        data.BackCalcDrinkingEnd.value = "23:00";
        data.BackCalcFileNumber.value = "12 Js 345/26";
        set(data);
        return SessionFileBytes(data);
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"der ganze Fall", withCase([](SessionData& d) {
             // The second drink runs past midnight, from 23:45 to 0:45, so an end earlier than the
             // start must not count as damage.
             d.Verlauf.value = {{"20:30", "21:30", "1,0", "5", "Bier"},
                                {"23:45", "0:45", "0,5", "5", "Bier"}};
             d.VerlaufAktiv.value = 1;
             d.Resorptionsdefizit.value = 1;
             // The empty first row has to be kept. If it were dropped, the second drink would move
             // up and its name would no longer be stored under [RR_Nachtrunk2_Name].
             d.Nachtrunk.value = {{"", "", "", "", ""}, {"1:15", "1:30", "0,33", "5", "Bier 0,5 l 5,0 %"}};
             d.BackCalcSample2.value = " 3:30";
             d.BackCalcMeasured2.value = "1,0";
             d.BackCalcSerum.value = 1;
         })},
        {"nur das Defizit", withCase([](SessionData& d) { d.Resorptionsdefizit.value = 1; })},
        {"Nachtrunk, der nicht lesbar ist", withCase([](SessionData& d) {
             // Neither "25:00" nor "viel" can be calculated with, but they are texts the fields
             // may hold. They have to come back unchanged, and without a message.
             d.Nachtrunk.value = {{"25:00", "", "viel", "5", "Schnaps"}};
         })},
        {"ohne Fall", withCase([](SessionData&) {})},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = QByteArray::fromStdString(c.bytes);
        WriteAll(WorkFile("zecholin.ini"), bytes);
        Start();
        Close();
        EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), bytes) << c.what;
    }
    EXPECT_TRUE(messages.empty());

    std::string damaged = cases[0].bytes;
    // The 18 characters are 15 for the entry name in brackets, 2 for the line end and 1 for the
    // value. The replacement is equally long, so just the "1" becomes "x". The first case is used
    // because it stores this value as 1.
    damaged.replace(damaged.find("[Verlauf_Aktiv]\r\n1"), 18, "[Verlauf_Aktiv]\r\nx");
    WriteAll(WorkFile("zecholin.ini"), QByteArray::fromStdString(damaged));
    Start();
    // The list was found empty just before, so the one message belongs to this start.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].text.startsWith(QStringLiteral("Hinweis: der Eintrag [Verlauf_Aktiv] in „zecholin.ini“ "
                                                   "ist unbrauchbar („x“)")))
        << messages[0].text.toStdString();
    Close();
    const QByteArray kept = ReadAll(WorkFile("zecholin.ini"));
    // The unusable entry stays as it was stored.
    EXPECT_TRUE(kept.contains("[Verlauf_Aktiv]\r\nx\r\n"));
    // The second drink after the incident must still be there under its number: one unusable entry
    // must not cost the rest of the case.
    EXPECT_TRUE(kept.contains("[RR_Nachtrunk2_Name]\r\nBier 0,5 l 5,0 %\r\n"));
}

} // namespace
