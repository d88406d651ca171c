#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QMainWindow>

#include "engine/bac.h"
#include "engine/jurisdiction.h"
#include "platform/file_dialogs.h"
#include "report/case_report.h"
#include "request/calc_request.h"
#include "request/case_calculations.h"
#include "ui/back_calc_dialog.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPointF;
class QPushButton;
class TComboBox;
class TMaskEdit;
class TRadioButton;
class TSLGgraph;
class TStatusBar;

// Designed width of LabelTmaxString in pixels (three digits); a wider text widens it.
inline constexpr int kMinutesLabelWidth = 25;

// The one working window: inputs, result labels, the curve chart, the status bar and the menu.
// It owns the engine object for its whole life. The controls keep the names of the form design,
// because the session file and the report read them by these names.

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Window client area in pixels (below the menu bar).
    static constexpr int ClientWidth = 632;
    static constexpr int ClientHeight = 440;

    // ---- components, created from the design in the constructor ----
    QWidget* Client = nullptr; // the client area, parent of everything below

    QFrame* Panel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel5 = nullptr;
    QFrame* Bevel6 = nullptr;
    QFrame* Bevel7 = nullptr;
    QFrame* Bevel8 = nullptr;
    QGroupBox* GroupBoxMode = nullptr;
    QLabel* LabelMode = nullptr;
    TRadioButton* RadioButtonMode1 = nullptr;
    TRadioButton* RadioButtonMode2 = nullptr;
    QLabel* LabelName = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabelDate = nullptr;
    TMaskEdit* MaskEditDate = nullptr;
    QLabel* LabelGewicht = nullptr;
    QLabel* Label23 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    // The heaviest weight where the body mass is a range ("78 bis 84 kg"); empty: none.
    QLabel* massToLabel = nullptr;
    QLineEdit* massToEdit = nullptr;
    QLabel* LabelHight = nullptr;
    TMaskEdit* MaskEditHight = nullptr;
    QLabel* LabelAge = nullptr;
    TMaskEdit* MaskEditAge = nullptr;
    QGroupBox* RadioGroupSex = nullptr;
    TRadioButton* RadioButtonFem = nullptr;
    TRadioButton* RadioButtonMale = nullptr;
    QLabel* Label18 = nullptr;

    QFrame* Bevel1 = nullptr;
    QFrame* Bevel3 = nullptr;
    QFrame* Bevel4 = nullptr;
    QFrame* Bevel9 = nullptr;
    QFrame* Bevel10 = nullptr;
    QFrame* Bevel11 = nullptr;
    QFrame* Bevel12 = nullptr;
    QFrame* Bevel14 = nullptr;

    TComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TMaskEdit* MaskEditVol1 = nullptr;
    QLabel* Label2 = nullptr;
    TMaskEdit* MaskEditProz1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    TMaskEdit* MaskEditVol2 = nullptr;
    QLabel* Label12 = nullptr;
    TMaskEdit* MaskEditProz2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    TMaskEdit* MaskEditVol3 = nullptr;
    QLabel* Label16 = nullptr;
    TMaskEdit* MaskEditProz3 = nullptr;

    QFrame* Panel2 = nullptr;
    QLabel* Label20 = nullptr;
    TMaskEdit* MaskEdit2 = nullptr;

    QFrame* Panel3 = nullptr;
    QFrame* Bevel13 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* LabelWidmarkVal = nullptr;
    // Under the chart's title: which evening the shown results are of ("Abend: …").
    QLabel* eveningLine = nullptr;
    QLabel* Label24 = nullptr;
    TMaskEdit* MaskEditStartZeit = nullptr;
    QLabel* Label25 = nullptr;

    QPushButton* BitBtnCalc = nullptr;

    QLabel* Label3 = nullptr;
    QLabel* LabelTmaxString = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* LabelMaxString = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* LabelMeanString = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* LabelMinString = nullptr;
    QLabel* Label17 = nullptr;
    // Over the result row while a refusal is marked: why the last calculation (or the loaded
    // session) gave no result, in red, so that the reason is seen without hovering over a field.
    // After a calculation whose curves never rise it says so in black instead of a peak time.
    QLabel* resultNote = nullptr;

    TSLGgraph* Graph1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    // Menu MainMenu1: the menu-bar entries with submenus are QMenus, every command a QAction.
    QMenu* N3 = nullptr; // "&Datei"
    QAction* Speichn1 = nullptr;
    QAction* N4 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* N5 = nullptr;
    QAction* Reportdrucken1 = nullptr;
    QAction* ReportPdf1 = nullptr;
    QAction* caseReportPdfAction = nullptr;   // "&Gutachten als PDF speichern..."
    QAction* caseReportPrintAction = nullptr; // "Gutachten dr&ucken"
    QAction* CurvesCsv1 = nullptr;            // "Kurven als &CSV speichern..."
    QAction* reportPartiesAction = nullptr;   // "&Angaben zum Gutachten...": expert and addressee
    QAction* quitAction = nullptr;            // "&Beenden", last in "&Datei": closes the window
    QMenu* Einstellungen1 = nullptr;
    QAction* LadeInitDatei1 = nullptr;
    // "&Rechtsordnung": the case's country, one checkable command each (Deutschland, Österreich,
    // Schweiz); none checked while the case holds a code of none of them.
    QMenu* lawMenu = nullptr;
    std::array<QAction*, 3> lawActions = {};
    QAction* breathAction = nullptr;   // "&Atemalkoholmessung..."
    QMenu* Extras1 = nullptr;          // "E&xtras"
    QAction* limitsAction = nullptr;   // "&Grenzwerte und Zeiten..."
    QAction* backCalcAction = nullptr; // "&Rückrechnung / Blutprobe..."
    QAction* amountAction = nullptr;   // "Trink&menge aus Messwert..."

    QAction* fromDrinksAction = nullptr; // "&Hochrechnung aus Trinkmengen..."
    QAction* curveTableAction = nullptr; // "&Kurvenwerte als Tabelle..."

    QAction* drinkLogAction = nullptr; // "&Trinkverlauf...", the first command of "E&xtras"
    QAction* N2 = nullptr;             // blank spacer on the menu bar
    QAction* Info1 = nullptr;
    QAction* N6 = nullptr; // blank spacer on the menu bar
    QMenu* Hilfe1 = nullptr;
    QAction* Bedienung1 = nullptr;
    QAction* HinterGrndiges1 = nullptr;

    // The engine, constructed after the components with 256 curve points.
    Cbac Bac{256};
    // The drink log ("Trinkverlauf") as its dialog's table last left it; saved with the inputs.
    std::vector<DrinkLogRow> DrinkLog;

    // ---- operations ----
    // The inputs as the controls report them: the one place that reads the input controls.
    CalcInputs Inputs() const;
    // Shows `inputs` in the controls, the one place that writes them. Only controls whose value
    // differs are set; each runs its change handler as a user's change would (results stale, its
    // refusal mark cleared); the mode switches the individual fields without the mode buttons'
    // handlers.
    void ShowInputs(const CalcInputs& inputs);
    // Takes the case's expert and addressee; where the case names no expert, the last one stays.
    void ShowReportParties(const CalcInputs::ReportParties& parties);
    void LoadParamFile();
    void ReadSessionFile();
    void WriteSessionFile();
    void MarkResultsStale();
    // Height and age with their labels: shown in the individual mode, hidden in the general one.
    void ShowIndividualFields(bool visible);
    // Inputs the calculation refused: their text turns red and their hint names what they
    // accept, until the field (or, for the drinks, any drink field) or the mode changes.
    void MarkRefusedInputs(const std::vector<CalcRefusal>& refusals);
    void ClearRefusalMark(QWidget* changed);
    void ClearRefusalMarks();
    // Whether a field of the window is marked as refused.
    bool AnyRefusalMarked() const;
    // Marks the inputs of a loaded session that a calculation would refuse; their texts stay.
    // With `tell` a "Hinweis" names them once as well.
    void MarkStoredRefusals(bool tell);
    // The save dialog for an export ("PDF (*.pdf)|*.pdf", the proposed name, the suffix the name
    // gets when it has another): the chosen file, or an empty name when cancelled.
    QString AskExportFileName(const QString& filter, const QString& proposal, const QString& suffix);

    // ---- event handlers ----
    void FormCreate();
    void FormDestroy();
    void KeepInputsBesideUnreadableFile();
    void BitBtnCalcClick();
    void MaskEdit1Change();
    void RadioButtonMode1Click();
    void RadioButtonMode2Click();
    void Speichn1Click();
    void ffnen1Click();
    void LadeInitDatei1Click();
    void LimitsClick();
    void Reportdrucken1Click();
    void ReportPdf1Click();
    void CurvesCsv1Click();
    void CaseReportPdfClick();
    void CaseReportPrintClick();
    // "Angaben zum Gutachten": the expert and the addressee of the case.
    void ReportPartiesClick();
    // "Kurvenwerte als Tabelle": the curves of the last calculation as a readable table.
    void CurveTableClick();
    void Info1Click();
    void Bedienung1Click();
    void HinterGrndiges1Click();
    void BackCalcClick();
    void AmountClick();
    void FromDrinksClick();
    // Opens the drink-log dialog on the window's person and keeps its table afterwards.
    void DrinkLogClick();
    // A country chosen under "Einstellungen": the case's from now on, kept with the inputs.
    void LawClick(Law law);
    // Checks the command of the case's country (none for a code of none).
    void ShowLaw();
    // "Atemalkoholmessung": the breath test of the case in its dialog.
    void BreathClick();

    // Draws the three curves of the last complete calculation with the hatch between them:
    // rescales the axes, refreshes the chart and draws.
    void DrawCurves();

    // Tooltip text of the chart at `pos` (pixels of Graph1): the time since drinking began, its
    // clock time and the three curves' values there. Empty while the results are not current and
    // outside the plot area.
    QString Graph1ReadoutText(const QPointF& pos) const;
    // The case report of what the window holds: the case and the results of its evening in use,
    // whose curves `curves` receives for the chart. Nothing, with `refusal` set, where the evening
    // or the back-calculation refuses the case.
    std::optional<CaseReportInput> GatherCaseReport(Cbac& curves, QString& refusal) const;

  protected:
    void showEvent(QShowEvent* event) override;
    // Saves the inputs for the next start; asks where the file was changed meanwhile by another
    // program or the save fails, and stays open when the user goes back to the window.
    void closeEvent(QCloseEvent* event) override;

  private:
    // The exit's save: true when the window may close (saved, saved elsewhere, or discarded).
    bool SaveAtExit();
    // The inputs into a session file picked in a save dialog, asked again after a failed write;
    // false when the dialog is cancelled.
    bool SaveElsewhere();
    // The automatic session file the exit writes, and its bytes on disk now (none: not readable).
    QString ExitFilePath() const;
    std::optional<QByteArray> ExitFileOnDisk() const;
    void BuildComponents();
    void BuildModeNameDate();
    void BuildBodyFields();
    void BuildDrinkColumns();
    void BuildDrinkPanels();
    void BuildResultRow();
    void BuildChartAndStatusBar();
    void BuildMenu();
    void BuildExtrasMenu(QMenuBar* bar);
    // "&Rechtsordnung" under "&Einstellungen": one checkable command per country.
    void BuildLawMenu();
    // German accessible names of the inputs, buttons and results; the chart's description.
    void NameControlsForAccessibility();
    void DescribeChartForAccessibility();
    void ConnectHandlers();
    void SetTabOrder();
    void SetKeyboardAccess();
    void InstallChartReadout();
    // Sets the mode (0 individual, 1 general) with its fields and button.
    void ShowMode(int32_t mode);
    // The gathered case where the report may be made, else a "Hinweis" and nothing.
    std::optional<CaseReportInput> CaseReportAllowed(Cbac& curves) const;
    // The fields that show a refusal of this input.
    std::vector<QWidget*> RefusalFields(CalcInput input) const;
    // Shows the refusals still marked in the refusal line, or hides it when none is.
    void ShowRefusalLine();
    // After a complete calculation: the note that no curve rises, or none.
    void ShowNoRiseNote(const QString& peakMax);
    // The request's write-backs and refusals shown; whether it completed.
    bool ShowRequestOutcome(CalcInputs& inputs, const CalcOutcome& outcome);
    // The calculation when the case's evening is its drink log.
    void CalculateCaseLog(CalcInputs& inputs);
    // A complete result: the readout, the line naming the evening, the curves.
    void ShowResults(const CalcResultTexts& texts, const std::optional<EveningUsed>& evening);
    // The case's computed evening where the shown results are of its drink log; the evening
    // shown, or the three drinks' (none: "Start um" is no clock time).
    std::optional<CaseEvening> shownLog_;
    std::optional<EveningUsed> shownEvening_;

    // The back-calculation dialog's inputs while the program runs (the fields also with the
    // session); whether "Start um" was typed or loaded, so that an end of drinking may be proposed.
    CalcInputs::BackCalcFields backCalcFields_;
    // Entries of the case the last file read held but that could not be used ("[RR_Serum] ja"): written
    // back as they stood while their item is still at its initial value.
    std::vector<std::pair<std::string, std::string>> unusableEntries_;
    // The expert and the addressee; the expert stays for the next case loaded without one.
    CalcInputs::ReportParties reportParties_;
    // The rest of the case that no control of the window shows: the evening in use and the
    // deficit choice, set in the drink log's dialog.
    bool logInUse_ = false;
    // The drink log dialog's size as the user left it, for its next opening (invalid: not yet).
    QSize drinkLogSize_;
    bool deficit_ = false;
    // The case's country as stored ("de") and its breath test as typed in the dialog.
    QString law_ = QStringLiteral("de");
    CalcInputs::BreathFields breath_;
    bool startTimeKnown_ = false;
    bool formDestroyed_ = false;
    // The automatic session file as this window last read or wrote it, to notice another
    // program's change before the exit replaces it; whether the exit has saved.
    std::optional<QByteArray> exitFileSeen_;
    bool exitSaved_ = false;
    bool centred_ = false;
};
