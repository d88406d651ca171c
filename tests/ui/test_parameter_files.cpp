// The parameter file at start-up and from the menu: the defaults without one, the basis it
// chooses, files overlaying each other, and an implausible or cancelled file changing nothing.

#include "files_test.h"

namespace {

TEST_F(FilesTest, WithoutParameterFileTheDefaultsAndTheVolumeBasisApply) {
    Start();
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/vol");
    EXPECT_EQ(form->Graph1->Subtitle(), kVolumeSubtitle);
    EXPECT_EQ(form->Bac.iBacMode, 0);
    EXPECT_DOUBLE_EQ(form->Bac.rWr[1], 0.73);
}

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
    WriteAll(a, "\r\n[rWr]\r\n0.5\r\n0.6\r\n0.7\r\n0.4\r\n0.5\r\n0.6\r\n\r\n[iBacMode]\r\n1\r\n");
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
    EXPECT_EQ(form->Bac.iBacMode, 0);
    EXPECT_DOUBLE_EQ(form->Bac.rSpecGrav[1], 0.7893);
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    EXPECT_EQ(form->StatusBar1->PanelText(3), "w/vol");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Hinweis");
    EXPECT_EQ(messages[0].text,
              "„[rSpecGrav]“ (2. Wert) 1e300 in „bac_ini.bac“: erlaubt sind 0,7 bis 0,9 g/ml. "
              "Die Parameterdatei wird nicht verwendet; es gelten die eingebauten Werte.");

    // Through the menu, after a good file: back to the defaults, not to the good file's values.
    const QString good = WorkFile("good.bac");
    const QString bad = WorkFile("bad.bac");
    WriteAll(good, "\r\n[rDel60]\r\n1.0\r\n1.2\r\n1.4\r\n");
    WriteAll(bad, "\r\n[rDel60]\r\n1.0\r\n1.2\r\n14\r\n");
    LoadParameters(good);
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.4);
    LoadParameters(bad);
    EXPECT_DOUBLE_EQ(form->Bac.rDel60[2], 1.9);
    EXPECT_EQ(form->StatusBar1->PanelText(4), "BAK Initialisierung: Auto");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(
        messages[1].text.startsWith("„[rDel60]“ (3. Wert) 14 in „" + bad + "“: erlaubt sind 0,5 bis 3,5"))
        << messages[1].text.toStdString();
}

TEST_F(FilesTest, CancelledParameterDialogKeepsParametersNameAndResults) {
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

} // namespace
