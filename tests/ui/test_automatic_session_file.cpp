// The automatic session file of start-up and exit: what a start reads, what the exit writes and
// where, in folders that move, vanish, hold devices or links, and files written back unchanged.

#include "files_test.h"

namespace {

TEST_F(FilesTest, FirstStartInAnEmptyDirectoryThenCloseWritesTheFileWithTheStartTime) {
    Start();
    EXPECT_EQ(Shown(), DesignInputs());
    EXPECT_FALSE(QFile::exists(WorkFile("zecholin.ini")));
    Close();
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), DefaultSessionFile());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilesTest, InputsAndTheStartTimeSurviveARestart) {
    Start();
    Enter(ChangedInputs());
    Close();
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
        text.replace("\n", end);
        WriteAll(WorkFile("zecholin.ini"), text);
        Start();
        EXPECT_EQ(form->EditName->text(), "Max Muster") << end;
        EXPECT_EQ(form->MaskEdit1->Text(), "80") << end;
        EXPECT_EQ(form->MaskEditStartZeit->Text(), "20:30") << end;
        Close();
        const QByteArray stored = ReadAll(WorkFile("zecholin.ini"));
        EXPECT_TRUE(stored.contains("\r\n[Name]\r\nMax Muster\r\n")) << end;
        EXPECT_TRUE(stored.contains("\r\n[Gewicht]\r\n80\r\n")) << end;
    }
    EXPECT_TRUE(messages.empty());
}

// A "zecholin.ini" the start-up cannot read (no known entry, or a damaged head) is never
// overwritten: the window says once where the inputs go instead, and keeps them there.
TEST_F(FilesTest, UnreadableAutomaticFileIsKeptAndTheInputsGoBesideIt) {
    const QByteArray texts[] = {"Einkaufsliste\r\nBrot\r\nMilch\r\n",
                                QByteArray("\0\0\0\r\n[Name]\r\nMax Muster\r\n", 25)};
    for (const QByteArray& text : texts) {
        WriteAll(WorkFile("zecholin.ini"), text);
        QFile::remove(WorkFile("zecholin-neu.ini"));
        messages.clear();
        Start();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Hinweis");
        EXPECT_EQ(messages[0].text,
                  "Die Datei „zecholin.ini“ im Startordner kann nicht gelesen werden und bleibt "
                  "unverändert. Zecholin beginnt mit den Startwerten und speichert die "
                  "Eingaben beim Beenden in „zecholin-neu.ini“.");
        EXPECT_EQ(form->EditName->text(), "N. N.");
        form->EditName->setText(QStringLiteral("Erika"));
        Close();
        EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), text);
        EXPECT_TRUE(ReadAll(WorkFile("zecholin-neu.ini")).contains("\r\n[Name]\r\nErika\r\n"));
    }
    // The next start goes on with the inputs kept there, and keeps them there again.
    messages.clear();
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
    Close();
    EXPECT_EQ(ReadAll(WorkFile("zecholin-neu.ini")), QByteArray("Notizen\r\n"));
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), texts[1]);
    // Loaded from the menu, such a file changes no input and says so.
    QFile::remove(WorkFile("zecholin.ini"));
    WriteAll(WorkFile("liste.ini"), "Einkaufsliste\r\nBrot\r\n");
    messages.clear();
    Start();
    form->EditName->setText(QStringLiteral("Erika"));
    LoadSession(WorkFile("liste.ini"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Die Datei „%1“ enthält keine Eingaben, die Zecholin lesen kann; keine "
                             "Eingabe wurde geändert.")
                  .arg(WorkFile("liste.ini")));
    EXPECT_EQ(form->EditName->text(), "Erika");
}

TEST_F(FilesTest, StartWithDifferingSessionFileShowsGreyLabelsAnIdenticalOneBlack) {
    QByteArray differing = DefaultSessionFile();
    differing.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n80\r\n");
    WriteAll(WorkFile("zecholin.ini"), differing);
    Start();
    EXPECT_EQ(form->MaskEdit1->Text(), "80");
    EXPECT_EQ(ResultsCurrent, 0);
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clGray));
    Close();

    WriteAll(WorkFile("zecholin.ini"), DefaultSessionFile());
    Start();
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clBlack));
}

TEST_F(FilesTest, OtherDirectoriesDuringTheRunLeaveTheAutomaticFileInTheStartDirectory) {
    ASSERT_TRUE(QDir(WorkDir()).mkpath("andere/Ordner"));
    const QString other = WorkFile("andere/Ordner/geladen.ini");
    QByteArray loaded = DefaultSessionFile();
    loaded.replace("[Alter]\r\n35\r\n", "[Alter]\r\n44\r\n");
    WriteAll(other, loaded);

    Start();
    LoadSession(other);
    EXPECT_EQ(form->MaskEditAge->Text(), "44");
    SaveSession(WorkFile("andere/gespeichert.ini"));
    form->MaskEdit1->SetText("77");
    // A file dialog may leave another working directory behind.
    QDir::setCurrent(WorkFile("andere"));
    Close();

    EXPECT_EQ(ReadAll(other), loaded);
    QByteArray expected = loaded;
    expected.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n77\r\n");
    EXPECT_EQ(ReadAll(WorkFile("zecholin.ini")), expected);
    EXPECT_EQ(ReadAll(WorkFile("andere/gespeichert.ini")), loaded);
    EXPECT_FALSE(QFile::exists(WorkFile("andere/zecholin.ini")));
}

TEST_F(FilesTest, StartDirectoryWithALongPathKeepsItsAutomaticFile) {
    QString deep = WorkDir();
    while (deep.size() < 300) {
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

TEST_F(FilesTest, StartDirectoryWhoseNameIsNotUtf8KeepsItsAutomaticFile) {
    // "M\xFCller" as Windows-1252 or Latin-1 bytes: no valid UTF-8.
    const std::filesystem::path start =
        std::filesystem::path(QFile::encodeName(WorkDir()).toStdString()) / std::string("M\xFCller");
    ASSERT_TRUE(std::filesystem::create_directory(start));
    std::filesystem::current_path(start);
    Start();
    Close();
    std::ifstream in(start / "zecholin.ini", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(QByteArray::fromStdString(written), DefaultSessionFile());
    EXPECT_TRUE(messages.empty());
}

// A window torn down without being closed (no one left to ask): the failed save keeps what is in
// the way and says nothing. Closing the window asks instead (test_exit_save).
TEST_F(FilesTest, TornDownWindowsFailedSaveKeepsWhatIsInTheWay) {
    Start();
    // Something that cannot be replaced by a file stands where the automatic file goes.
    ASSERT_TRUE(QDir(WorkDir()).mkpath("zecholin.ini/inhalt"));
    Close();
    EXPECT_TRUE(QFileInfo(WorkFile("zecholin.ini/inhalt")).isDir());
    EXPECT_TRUE(messages.empty());
}

// FIFOs under both start-up names: the window comes up with the defaults at once (the reads
// used to wait for a writer forever), and the exit does not open the FIFO either.
TEST_F(FilesTest, FifosUnderTheStartUpNamesAreNeitherReadNorWritten) {
    for (const char* name : {"zecholin.ini", "bac_ini.bac"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(WorkFile(name)).constData(), 0666), 0);
    Start();
    EXPECT_EQ(Shown(), DesignInputs());
    EXPECT_EQ(form->StatusBar1->PanelText(4), QStringLiteral("BAK Initialisierung: Auto"));
    Close();
    for (const char* name : {"zecholin.ini", "bac_ini.bac"}) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(WorkFile(name)).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    }
    EXPECT_TRUE(messages.empty());
}

// A device node that the automatic file's name links to is never replaced (run as root, that
// would replace a system device).
TEST_F(FilesTest, ExitSaveLeavesADeviceNodeBehindALinkAlone) {
    const std::string device = QFile::encodeName(WorkFile("geraet")).toStdString();
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
    std::filesystem::create_symlink("geraet", QFile::encodeName(WorkFile("zecholin.ini")).toStdString());
    Start();
    Close();
    struct stat st {};
    ASSERT_EQ(::lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
    EXPECT_TRUE(QFileInfo(WorkFile("zecholin.ini")).isSymLink());
    EXPECT_EQ(
        QDir(WorkDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"geraet", "zecholin.ini"}));
    EXPECT_TRUE(messages.empty());
}

// Removes a tree that may be deeper than PATH_MAX, one folder at a time.
void RemoveTreeAt(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    std::vector<std::string> children;
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                children.emplace_back(entry->d_name);
        ::closedir(dir);
    }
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
    while (depth * (step.size() + 1) <= PATH_MAX) {
        ASSERT_EQ(::mkdir(step.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(step.c_str()), 0);
        ++depth;
    }
    const int start = ::open(".", O_RDONLY | O_DIRECTORY);
    Start();
    form->MaskEdit1->SetText("81");
    Close();
    QByteArray expected = DefaultSessionFile();
    expected.replace("[Gewicht]\r\n62\r\n", "[Gewicht]\r\n81\r\n");
    const int file = ::openat(start, "zecholin.ini", O_RDONLY);
    ASSERT_GE(file, 0);
    QByteArray written(4096, '\0');
    written.resize(::read(file, written.data(), written.size()));
    ::close(file);
    ::close(start);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(::chdir(QFile::encodeName(WorkDir()).constData()), 0);
    RemoveTreeAt(AT_FDCWD, step.c_str());
}

// A start folder deleted during the run gets nothing, and nothing goes anywhere else; one deleted
// before the start leaves no path into the root folder either.
TEST_F(FilesTest, DeletedStartFolderGetsNothingAndNothingGoesElsewhere) {
    ASSERT_TRUE(QDir(WorkDir()).mkpath("weg"));
    ASSERT_TRUE(QDir::setCurrent(WorkFile("weg")));
    Start();
    ASSERT_TRUE(QDir(WorkDir()).rmdir("weg"));
    Close();
    EXPECT_TRUE(
        QDir(WorkDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(messages.empty());

    ASSERT_TRUE(QDir(WorkDir()).mkpath("vorher"));
    ASSERT_TRUE(QDir::setCurrent(WorkFile("vorher")));
    ASSERT_TRUE(QDir(WorkDir()).rmdir("vorher"));
    Start();
    EXPECT_FALSE(SessionAutoPath.startsWith(QStringLiteral("/zecholin"))) << SessionAutoPath.toStdString();
    Close();
    EXPECT_TRUE(
        QDir(WorkDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(QDir::setCurrent(WorkDir()));
}

// The name field takes only what the session file can hold (Windows-1252); others are not
// taken when typed or pasted, instead of turning into "?" in the file.

TEST_F(FilesTest, CaseFilesAreWrittenBackUnchangedAtExit) {
    const auto withCase = [](auto set) {
        SessionData data;
        data.Name.value = "Erika Muster";
        data.BackCalcIncident.value = "1:00";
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
             d.Verlauf.value = {{"20:30", "21:30", "1,0", "5", "Bier"},
                                {"23:45", "0:45", "0,5", "5", "Bier"}};
             d.VerlaufAktiv.value = 1;
             d.Resorptionsdefizit.value = 1;
             d.Nachtrunk.value = {{"", "", "", "", ""}, {"1:15", "1:30", "0,33", "5", "Bier 0,5 l 5,0 %"}};
             d.BackCalcSample2.value = " 3:30";
             d.BackCalcMeasured2.value = "1,0";
             d.BackCalcSerum.value = 1;
         })},
        {"nur das Defizit", withCase([](SessionData& d) { d.Resorptionsdefizit.value = 1; })},
        {"Nachtrunk, der nicht lesbar ist", withCase([](SessionData& d) {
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
    damaged.replace(damaged.find("[Verlauf_Aktiv]\r\n1"), 18, "[Verlauf_Aktiv]\r\nx");
    WriteAll(WorkFile("zecholin.ini"), QByteArray::fromStdString(damaged));
    Start();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].text.startsWith(QStringLiteral("Hinweis: der Eintrag [Verlauf_Aktiv] in „zecholin.ini“ "
                                                   "ist unbrauchbar („x“)")))
        << messages[0].text.toStdString();
    Close();
    const QByteArray kept = ReadAll(WorkFile("zecholin.ini"));
    // The unusable entry stays as it was stored.
    EXPECT_TRUE(kept.contains("[Verlauf_Aktiv]\r\nx\r\n"));
    EXPECT_TRUE(kept.contains("[RR_Nachtrunk2_Name]\r\nBier 0,5 l 5,0 %\r\n"));
}

} // namespace
