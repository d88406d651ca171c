// "Eingaben speichern" and "Eingaben laden": every input's round trip through a file of the
// user's choosing, the name field's characters, cancelled dialogs, failed saves, and stored values
// out of range kept, marked and named.

#include "files_test.h"

namespace {

// The session file holds one byte per character, so the field has to refuse what such a file could
// not give back. Typed and pasted text are filtered alike: ü, €, ß and ó stay, while Ω, the
// Chinese character, the emoji, Ł and ź are dropped without a trace.
TEST_F(FilesTest, NameFieldTakesOnlyCharactersTheSessionFileCanHold) {
    Start();
    form->EditName->clear();
    form->EditName->setFocus();
    // Typed one character at a time, as a keyboard (or an input method) delivers them.
    const QString typed = QString::fromUtf8("Müller€\u03A9\u4E2D\xF0\x9F\x98\x80 ß");
    // A character beyond the basic plane is two UTF-16 units and has to arrive in one key event,
    // or the field would see two broken halves. The emoji starts at index 9: width is 2, i moves
    // to 10, and the loop's own step goes on to the blank at 11.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const qsizetype width = typed[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, width));
        QApplication::sendEvent(form->EditName, &press);
        i += width - 1;
    }
    EXPECT_EQ(form->EditName->text(), QString::fromUtf8("Müller€ ß"));
    // Of this text "-ód-Zwei" remains: Ł and ź go as they would when typed, and the line break
    // vanishes without leaving a blank.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("-\u0141\u00F3d\u017A-\nZwei"));
    // Puts the cursor at the end with nothing selected, so that the paste appends instead of
    // replacing.
    form->EditName->end(false);
    form->EditName->paste();
    EXPECT_EQ(form->EditName->text(), QString::fromUtf8("Müller€ ß-ód-Zwei"));
    SaveSession(WorkFile("name.ini"));
    form->EditName->setText(QStringLiteral("anders"));
    LoadSession(WorkFile("name.ini"));
    EXPECT_EQ(form->EditName->text(), QString::fromUtf8("Müller€ ß-ód-Zwei"));
    // A question mark is the usual substitute when a conversion to a one-byte encoding loses a
    // character. None was entered, so one in the file would mean a loss.
    EXPECT_FALSE(ReadAll(WorkFile("name.ini")).contains('?'));
}

// ---- saving and loading from the menu ----

TEST_F(FilesTest, MenuSaveAndLoadRoundTripOfAllValues) {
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

    // Different values go into the fields before loading. Otherwise the comparison below would
    // pass even if the load did nothing.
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

// Blank lines and lines starting with "#" are skipped when a session file is read, so an empty
// text or a name such as "#1 Fan" could be mistaken for one of them, and the next entry would then
// be read in its place. Comparing the whole set of inputs shows such a shift.
TEST_F(FilesTest, EmptyAndHashTextsComeBackWithoutShiftingOtherValues) {
    Start();
    form->EditName->setText(QString());
    form->MaskEdit1->SetText(QString());
    form->MaskEditAge->SetText(QString());
    form->MaskEdit2->SetText(QString());
    SaveSession(WorkFile("leer.ini"));
    form->EditName->setText(QStringLiteral("#1 Fan"));
    SaveSession(WorkFile("raute.ini"));

    Enter(ChangedInputs());
    LoadSession(WorkFile("leer.ini"));
    // The form was started without a session file, so apart from the four cleared texts the saved
    // values are the design values, not the changed ones entered just before loading.
    Inputs expected = DesignInputs();
    expected.name.clear();
    expected.mass.clear();
    expected.age.clear();
    expected.period.clear();
    EXPECT_EQ(Shown(), expected); // the saved start time too

    LoadSession(WorkFile("raute.ini"));
    // The second file was saved while mass, age and period were still empty, so the name is the
    // one difference from the first.
    expected.name = QStringLiteral("#1 Fan");
    EXPECT_EQ(Shown(), expected);
}

TEST_F(FilesTest, NameOfMoreThanEightyCharactersLoadsWhole) {
    Start();
    // 30 + 70 = 100 characters, with umlauts in front. The mass is checked as well, because a rest
    // of the name must not spill into another entry.
    const QString longName = QStringLiteral("Ä").repeated(30) + QStringLiteral("b").repeated(70);
    form->EditName->setText(longName);
    SaveSession(WorkFile("lang.ini"));
    form->EditName->setText(QStringLiteral("x"));
    LoadSession(WorkFile("lang.ini"));
    EXPECT_EQ(form->EditName->text(), longName);
    EXPECT_EQ(form->MaskEdit1->Text(), "62");
}

// One session file and its effect: "file" holds the raw bytes, and "expect" turns the design
// values into what the form must show after loading. An empty function means that the file changes
// no input.
struct LoadCase {
    const char* name;
    QByteArray file;
    std::function<void(Inputs&)> expect;
};

// An entry that is absent or unusable leaves its control as it was, which is why the expected
// inputs start from the design values. Sex takes 7 as female just like 1, a meal index outside 0
// to 3 is ignored, and "9:05" is shown with a leading blank.
TEST_F(FilesTest, LoadedValuesReachTheControls) {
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
             // The entries come in a different order from the usual one, with bare line feeds in
             // part. The comment and the blank line before 90 are skipped, as is the "kg" after
             // the bracket.
             in.period = "90";
             // The byte DF is ß. The literal is split after it because the "e" is a hexadecimal
             // digit too and would otherwise become part of the escape.
             in.name = QStringLiteral("Oße");
             in.mass = "70";
         }},
    };
    for (const LoadCase& c : cases) {
        // Each case starts from the design values, not from the previous case's exit file.
        QFile::remove(WorkFile("zecholin.ini"));
        Start();
        WriteAll(WorkFile("s.ini"), c.file);
        // Makes the results current first, so that the stale state checked below comes from the
        // load, even in the cases that change no input.
        Calculate();
        LoadSession(WorkFile("s.ini"));
        Inputs expected = DesignInputs();
        c.expect(expected);
        EXPECT_EQ(Shown(), expected) << c.name;
        // isHidden() asks whether the widget itself was hidden, whatever its parents do. The
        // general mode (1) hides height and age together with their labels.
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

TEST_F(FilesTest, AfterLoadingAnUnknownModeTheModeButtonsStillSwitch) {
    Start();
    WriteAll(WorkFile("s.ini"), "\r\n[Mode]\r\n7\r\n");
    LoadSession(WorkFile("s.ini"));
    // The load has turned 7 into mode 1, so this click is a real change and must bring back mode 0
    // and the height field.
    form->RadioButtonMode1->click();
    ProcessEvents();
    EXPECT_EQ(GeneralWidmarkMode, 0);
    EXPECT_FALSE(form->MaskEditHight->isHidden());
}

TEST_F(FilesTest, LoadingModeZeroBringsTheIndividualFieldsBack) {
    Start();
    // Hides the individual fields first, so that the load has something to undo.
    form->RadioButtonMode2->click();
    WriteAll(WorkFile("s.ini"), "\r\n[Mode]\r\n0\r\n");
    LoadSession(WorkFile("s.ini"));
    EXPECT_EQ(GeneralWidmarkMode, 0);
    EXPECT_TRUE(form->RadioButtonMode1->Checked());
    for (QWidget* w : std::initializer_list<QWidget*>{form->MaskEditHight, form->MaskEditAge,
                                                      form->LabelHight, form->LabelAge}) {
        EXPECT_TRUE(w->isVisible());
    }
}

// The earlier save leaves a.ini as the current session name, which a handler ignoring the cancel
// would use again. The changed name reveals both mistakes: a save would alter the file, a load
// would overwrite "anders".
TEST_F(FilesTest, CancelledSessionDialogsChangeNothing) {
    Start();
    Enter(ChangedInputs());
    SaveSession(WorkFile("a.ini"));
    Calculate();
    const Inputs before = Shown();
    const QByteArray saved = ReadAll(WorkFile("a.ini"));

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
    // Still current although the name was edited after the calculation, since the name is no input
    // to it.
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(LabelColours(), std::vector<QColor>(5, clBlack));
    EXPECT_TRUE(messages.empty());
}

// The extension is looked for in the last part of the path: "x.y/z" becomes "x.y/z.ini" despite
// the dot in the directory, while "abend.txt" stays as typed.
TEST_F(FilesTest, MenuSaveWithoutExtensionAddsIni) {
    Start();
    WriteAll(WorkFile("alt"), "vorhanden");
    struct Case {
        const char* typed;
        const char* written;
    };
    // An existing file picked in the dialog is replaced under its own name.
    const Case cases[] = {
        {"abend", "abend.ini"}, {"abend.txt", "abend.txt"}, {"alt", "alt"}, {"x.y/z", "x.y/z.ini"}};
    // The directory has to exist beforehand, because saving does not create missing ones.
    ASSERT_TRUE(QDir(WorkDir()).mkpath("x.y"));
    for (const Case& c : cases) {
        SaveSession(WorkFile(c.typed));
        EXPECT_TRUE(ReadAll(WorkFile(c.written)).contains("[StartZeit]")) << c.typed;
        EXPECT_EQ(SessionFileName, WorkFile(c.written)) << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilesTest, FailedMenuSaveSaysSoAndKeepsWhatWasThere) {
    Start();
    ASSERT_TRUE(QDir(WorkDir()).mkpath("ordner"));
    WriteAll(WorkFile("ordner/inhalt.txt"), "bleibt");
    // Two ways to fail: the parent directory does not exist, and the target is itself a directory.
    // Neither attempt may leave anything behind or touch the directory's contents.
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
    EXPECT_FALSE(QFile::exists(WorkFile("gibt")));
}

TEST_F(FilesTest, SaveThatFailsHalfwayKeepsThePreviousFileWhole) {
    Start();
    SaveSession(WorkFile("s.ini"));
    const QByteArray previous = ReadAll(WorkFile("s.ini"));
    ASSERT_EQ(previous, DefaultSessionFile());
    // The new contents must differ from the saved ones, or an overwritten file would look like a
    // kept one.
    Enter(ChangedInputs());
    {
        // Lets the write break off partway. The limit object lives for this block alone, so the
        // checks below run after it is gone.
        FileSizeLimit limit(100);
        SaveSession(WorkFile("s.ini"));
    }
    EXPECT_EQ(ReadAll(WorkFile("s.ini")), previous);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Hinweis");
}

TEST_F(FilesTest, SessionValuesOutOfRangeAreKeptMarkedAndSaidOnce) {
    // One value above its range (400 of at most 300 kg) and one below it (0 of at least 1 min).
    const QByteArray session = "\r\n[Gewicht]\r\n400\r\n\r\n[TrinkZeit]\r\n0\r\n";
    QFile file(WorkFile(QStringLiteral("zu_schwer.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(session);
    file.close();
    Start();
    LoadSession(file.fileName());
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("400"));
    EXPECT_EQ(form->MaskEdit2->Text().trimmed(), QStringLiteral("0"));
    for (QWidget* field : std::initializer_list<QWidget*>{form->MaskEdit1, form->MaskEdit2})
        EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Text), clRed);
    EXPECT_TRUE(form->resultNote->isVisible());
    // The reasons follow the form's own order, drinking period before body mass, although the file
    // lists them the other way round.
    EXPECT_EQ(form->resultNote->text(),
              QStringLiteral("Nicht berechnet – Trink-Zeitraum: „0“ liegt nicht im Bereich 1 bis 4320 min. "
                             "Körpermasse: „400“ liegt nicht im Bereich 1 bis 300 kg."));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("„zu_schwer.ini“ enthält Werte außerhalb")))
        << messages[0].text.toStdString();

    // Calculating keeps the values and says nothing more in a box.
    messages.clear();
    form->BitBtnCalc->click();
    ProcessEvents();
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("400"));
    EXPECT_TRUE(messages.empty());

    // The same values restored at start-up: marked, no box.
    form.reset();
    // QFile::copy() does not overwrite, so a session file left by the closed form would make the
    // copy fail.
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

} // namespace
