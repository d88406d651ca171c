/*
 * Edits the drinks of an evening, calculates their curves with an engine of its own, and shows,
 * prints or exports them. A change to a drink or to the deficit ends in MarkStale, which clears
 * current_ and greys the results. CalculateClicked reads the rows, sets the person, computes the
 * log, loads it into the engine and calls ShowResults, which sets current_ again. Readout, print,
 * PDF and CSV check current_ first, because they need request_, log_ and bac_ from the same
 * calculation. While code writes cells, filling_ keeps the itemChanged handler quiet.
 */
#include "ui/drink_log_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/bac.h"
#include "platform/application.h"
#include "platform/chart/slg_graph.h"
#include "platform/confirm_replace.h"
#include "platform/convert.h"
#include "platform/export_name.h"
#include "platform/printer.h"
#include "platform/safe_write.h"
#include "plot/chart_design.h"
#include "plot/curve_plot.h"
#include "report/clock_text.h"
#include "report/curves_csv.h"
#include "report/drink_log_page.h"
#include "report/drink_log_text.h"
#include "report/limit_texts.h"
#include "report/number_text.h"
#include "request/breath_request.h"
#include "request/drink_presets.h"
#include "ui/pdf_export.h"

namespace {

// The order is that of the headings and of the texts in AddRow. kDay stays behind kPercent, the
// last column the arrow keys reach from a name.
enum Column { kBegin, kEnd, kDrink, kLitres, kPercent, kDay, kColumnCount };

// A cell without an item reads as empty text.
QString Cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

// "0,5" for 0.5: the decimal comma without trailing zeros.
QString Amount(double value) {
    return ShortDecimalText(value);
}

QComboBox* DrinkBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    for (const DrinkPreset& preset : DrinkPresets())
        box->addItem(QString::fromUtf8(preset.name));
    // The field takes only what is typed into it: no completion from the list, no new list entry.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    // No entry is selected, so the text alone carries the drink and may be a name outside the
    // presets.
    box->setCurrentIndex(-1);
    box->setEditText(name);
    box->setAccessibleName(QStringLiteral("Getränk"));
    return box;
}

// Most rows the table shows without scrolling when the dialog opens.
constexpr int kShownRows = 10;

} // namespace

// The keys of a drink box in the name column. Its name is edited after F2, a click or a typed
// character; otherwise the arrows move between the table's cells as in the other columns. Up and
// Down never pick another drink (Alt+Down opens the list), and Enter or Escape end the editing.
class DrinkNameKeys : public QObject {
  public:
    // The box is the parent, so the filter goes when the box is deleted with its row.
    DrinkNameKeys(DrinkLogDialog* dialog, QComboBox* box) : QObject(box), dialog_(dialog), box_(box) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A click starts editing at once; FocusCell and the table's cell change use
            // OtherFocusReason and so arrive in moving mode.
            editing_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            return false;
        }
        if (event->type() == QEvent::Wheel) {
            // The wheel scrolls the table; over a drink box it would pick another drink unseen.
            QCoreApplication::sendEvent(dialog_->drinkTable->verticalScrollBar(), event);
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        return Key(*static_cast<QKeyEvent*>(event));
    }

  private:
    // Returns true for a key that is used up here and false for one the box still has to handle.
    // Combinations with Alt, Ctrl or Meta go through untouched, which keeps Alt+Down and the
    // button letters working.
    bool Key(const QKeyEvent& key) {
        if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        switch (key.key()) {
        case Qt::Key_F2:
            editing_ = true;
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key stops here, so Enter in a name does not press the dialog's default button.
            editing_ = false;
            return true;
        case Qt::Key_Escape:
            if (!editing_)
                return false; // closes the dialog, as elsewhere
            // The typed text stays; Escape ends the editing without undoing it, and a second
            // Escape closes the dialog.
            editing_ = false;
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Out of the table, as Tab from any other cell.
            editing_ = false;
            // The focus goes to the table first, so that the step to the next or previous control
            // is counted from the table and not from the box inside it.
            dialog_->drinkTable->setFocus(Qt::OtherFocusReason);
            dialog_->focusNextPrevChild(key.key() == Qt::Key_Tab);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Holds while editing too, since the box would otherwise switch to the neighbouring
            // preset.
            Move(key.key() == Qt::Key_Up ? -1 : 1, 0);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A step of the full row count lands on the first or last row after clamping: from row
            // 3 of 8, Page Down gives 11, cut to 7.
            Move(key.key() == Qt::Key_PageUp ? -dialog_->drinkTable->rowCount()
                                             : dialog_->drinkTable->rowCount(),
                 0);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // While editing, Left and Right belong to the text cursor.
            if (editing_)
                return false;
            Move(0, key.key() == Qt::Key_Left ? -1 : 1);
            return true;
        default:
            // The first printable character switches to editing and is still passed on, so it is
            // not lost.
            if (!key.text().isEmpty() && key.text()[0].isPrint())
                editing_ = true;
            return false;
        }
    }

    // Finds its row by looking for the box, because removing a row above shifts the numbers. The
    // target is clamped to the table and to the columns up to kPercent, which leaves out the day
    // marks.
    void Move(int rows, int columns) {
        QTableWidget* table = dialog_->drinkTable;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->cellWidget(r, kDrink) != box_)
                continue;
            const int row = std::clamp(r + rows, 0, table->rowCount() - 1);
            const int column = std::clamp(kDrink + columns, 0, static_cast<int>(kPercent));
            dialog_->FocusCell(row, column);
            return;
        }
    }

    DrinkLogDialog* dialog_;
    QComboBox* box_;
    bool editing_ = false;
};

namespace {

// Shows the value under the pointer in the readout label.
class LogReadout : public QObject {
  public:
    LogReadout(DrinkLogDialog* dialog, TSLGgraph* graph) : QObject(graph), dialog_(dialog) {
        // Without tracking, move events would come with a mouse button held down only.
        graph->setMouseTracking(true);
        graph->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // ReadoutAt returns an empty text for stale results or a point off the curves, which
        // clears the label.
        if (event->type() == QEvent::MouseMove)
            dialog_->readoutLabel->setText(dialog_->ReadoutAt(static_cast<QMouseEvent*>(event)->position()));
        // The chart still gets the event.
        return false;
    }

  private:
    DrinkLogDialog* dialog_;
};

} // namespace

// Works on an engine of its own, filled from the given parameters, so calculating here leaves the
// window's engine as it is. The parameters' deficits are also kept apart in parameterDeficit_,
// because a calculation with the deficit box ticked overwrites those in bac_.
DrinkLogDialog::DrinkLogDialog(const CalcInputs& person, const Cbac& parameters, QWidget* parent)
    : QDialog(parent), person_(person), bac_(std::make_unique<Cbac>(256)) {
    setWindowTitle(QStringLiteral("Trinkverlauf"));
    // Comes before BuildResults, which reads iBacMode for the chart's subtitle.
    CopyParameters(parameters, *bac_);
    std::copy(std::begin(parameters.rResorpDef), std::end(parameters.rResorpDef),
              std::begin(parameterDeficit_));
    // The build methods add to layout() and need it in place; their call order is the order on
    // screen.
    new QVBoxLayout(this);
    BuildTable();
    BuildButtons();
    BuildResults();
    deficitBox->setChecked(person.deficit);
    logInUseBox->setChecked(person.logInUse);
    // AddRow puts back the value it found, so the flag stays set through the whole loop.
    filling_ = true;
    for (const DrinkLogRow& row : person.log)
        AddRow(row);
    filling_ = false;
    ShowDayMarks();
    FitTableToRows();
    // Connected after the stored rows and check boxes are in, so loading them does not run the
    // handlers.
    Connect();
    csvDialog_.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv");
    // Opens without results: the result widgets stay grey until the first calculation.
    MarkStale();
}

// Defined here, where Cbac is a complete type, as the unique_ptr needs for deleting it.
DrinkLogDialog::~DrinkLogDialog() = default;

bool DrinkLogDialog::LogInUse() const {
    return logInUseBox->isChecked();
}

bool DrinkLogDialog::Deficit() const {
    return deficitBox->isChecked();
}

void DrinkLogDialog::BuildTable() {
    drinkTable = new QTableWidget(0, kColumnCount, this);
    drinkTable->setHorizontalHeaderLabels({QStringLiteral("Beginn"), QStringLiteral("Ende"),
                                           QStringLiteral("Getränk"), QStringLiteral("Menge (l)"),
                                           QStringLiteral("Vol.-%"), QString()});
    drinkTable->setAccessibleName(QStringLiteral("Getränke"));
    auto* tableLabel =
        new QLabel(QStringLiteral("&Getränke (Pfeiltasten wechseln die Zelle, F2 bearbeitet):"), this);
    tableLabel->setBuddy(drinkTable);
    layout()->addWidget(tableLabel);
    drinkTable->horizontalHeader()->setSectionResizeMode(kDrink, QHeaderView::Stretch);
    drinkTable->setTabKeyNavigation(false); // Tab goes on to the buttons; arrows move in the table
    layout()->addWidget(drinkTable);
    deficitBox = new QCheckBox(QStringLiteral("&Resorptionsdefizit berücksichtigen (10 / 20 / 30 %)"), this);
    layout()->addWidget(deficitBox);
    logInUseBox = new QCheckBox(
        QStringLiteral(
            "Trinkverlauf als &Abend des Falls verwenden (Rückrechnung, Trinkmenge, Befehlszeile)"),
        this);
    layout()->addWidget(logInUseBox);
}

// Leaves room for one more row than there are drinks, between 4 and 10: 2 drinks give 4 rows, 6
// give 7 and 15 give 10, the rest by scrolling.
void DrinkLogDialog::FitTableToRows() {
    const int rows = std::clamp(drinkTable->rowCount() + 1, 4, kShownRows);
    const int rowHeight = drinkTable->verticalHeader()->defaultSectionSize();
    drinkTable->setMinimumHeight(2 * drinkTable->frameWidth() +
                                 drinkTable->horizontalHeader()->sizeHint().height() + rows * rowHeight);
}

// A name cell passes the focus on to its box; the other cells leave it with the table. The focus
// reason matters, as a mouse reason would put the box into editing.
void DrinkLogDialog::FocusCell(int row, int column) {
    drinkTable->setCurrentCell(row, column);
    QWidget* box = drinkTable->cellWidget(row, column);
    if (box != nullptr)
        box->setFocus(Qt::OtherFocusReason);
    else
        drinkTable->setFocus(Qt::OtherFocusReason);
}

// Enter inside the table or one of its editors is accepted here, because QDialog would press the
// default button and calculate in the middle of typing.
void DrinkLogDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = QApplication::focusWidget();
    if (enter && focus != nullptr && (focus == drinkTable || drinkTable->isAncestorOf(focus))) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DrinkLogDialog::BuildButtons() {
    auto* row = new QHBoxLayout;
    // Creates a button and appends it to the row, so the order of the calls is the order on
    // screen.
    const auto button = [this, row](const char* text) {
        auto* created = new QPushButton(QString::fromUtf8(text), this);
        row->addWidget(created);
        return created;
    };
    addButton = button("Getränk &hinzufügen");
    removeButton = button("&Entfernen");
    calculateButton = button("&Berechnen");
    printButton = button("&Drucken...");
    pdfButton = button("Als &PDF speichern...");
    csvButton = button("Kurven als &CSV speichern...");
    closeButton = button("&Schließen");
    // Enter outside the table calculates, which changes no input; it never adds a drink.
    calculateButton->setDefault(true);
    // The cast holds because the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void DrinkLogDialog::BuildResults() {
    peaksLabel = new QLabel(this);
    chart = new TSLGgraph(this);
    ApplyCurveChartDesign(*chart);
    chart->setFixedSize(kCurveChartWidth, kCurveChartHeight);
    SetCurveChartBasis(*chart, bac_->iBacMode);
    // The levels of the case's country (Germany's for a code of none, as the window shows them).
    const Law law = CaseLaw(person_).value_or(kDefaultLaw);
    // One row per level of this law. ShowResults picks the law in the same way, so its rows fit
    // those created here.
    limitsTable = new QTableWidget(static_cast<int>(EmptyLimitTimes(law).size()),
                                   static_cast<int>(kLimitColumnCount), this);
    QStringList headings;
    for (const std::string& heading : LimitColumnHeadings("\n", law))
        headings << QString::fromStdString(heading);
    limitsTable->setHorizontalHeaderLabels(headings);
    limitsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    limitsTable->setAccessibleName(QStringLiteral("Grenzwerte und Zeiten"));
    limitsTable->setWordWrap(false);
    limitsTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitLimitsTable();
    sentenceLabel = new QLabel(this);
    sentenceLabel->setWordWrap(true);
    readoutLabel = new QLabel(this);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{peaksLabel, chart, limitsTable, sentenceLabel, readoutLabel})
        layout()->addWidget(widget);
    // Owned by the chart, so no pointer is kept.
    new LogReadout(this, chart);
}

// logInUseBox has no handler: ticking it changes no curve, and LogInUse reads its state on
// request.
void DrinkLogDialog::Connect() {
    connect(addButton, &QPushButton::clicked, this, Guard([this] { AddClicked(); }));
    connect(removeButton, &QPushButton::clicked, this, Guard([this] { RemoveClicked(); }));
    connect(calculateButton, &QPushButton::clicked, this, Guard([this] { CalculateClicked(); }));
    connect(printButton, &QPushButton::clicked, this, Guard([this] { PrintClicked(); }));
    connect(pdfButton, &QPushButton::clicked, this, Guard([this] { PdfClicked(); }));
    connect(csvButton, &QPushButton::clicked, this, Guard([this] { CsvClicked(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Arriving at a name cell with the keys, the drink box takes the focus (not yet editing).
    connect(drinkTable, &QTableWidget::currentCellChanged, this, Guard([this](int row, int column, int, int) {
                QWidget* box = drinkTable->cellWidget(row, column);
                // Without the check, a cell change caused by a button would pull the focus out of
                // that button.
                if (box != nullptr && drinkTable->hasFocus())
                    box->setFocus(Qt::OtherFocusReason);
            }));
    connect(deficitBox, &QCheckBox::toggled, this, Guard([this] { MarkStale(); }));
    connect(drinkTable, &QTableWidget::itemChanged, this, Guard([this](QTableWidgetItem* item) {
                // Changes made by code are skipped; the methods that make them refresh the marks
                // themselves. For typed litres or per cent the name is adjusted first.
                if (!filling_) {
                    if (item->column() == kLitres || item->column() == kPercent)
                        NameFollowsValues(item->row());
                    ShowDayMarks();
                    MarkStale();
                }
            }));
}

// Appends one drink and can be called with filling_ already set, since it restores the old value.
// It neither updates the day marks nor marks the results stale; that is left to the caller.
void DrinkLogDialog::AddRow(const DrinkLogRow& row) {
    const bool was = filling_;
    filling_ = true; // the row is not complete until its last cell is set
    const int index = drinkTable->rowCount();
    drinkTable->insertRow(index);
    // The drink's cell stays empty because the name lives in the box; Rows reads it from there.
    const QString texts[] = {row.begin, row.end, QString(), row.litres, row.percent, QString()};
    for (int column = 0; column < kColumnCount; ++column)
        drinkTable->setItem(index, column, new QTableWidgetItem(texts[column]));
    // Enabled but neither selectable nor editable: the day mark is derived, not typed.
    drinkTable->item(index, kDay)->setFlags(Qt::ItemIsEnabled);
    QComboBox* box = DrinkBox(row.name, drinkTable);
    // Reached from its cell, not by Tab: Tab leaves the table.
    box->setFocusPolicy(Qt::ClickFocus);
    new DrinkNameKeys(this, box);
    // The table owns the box from here and deletes it with the row.
    drinkTable->setCellWidget(index, kDrink, box);
    filling_ = was;
    // The row is looked up when a preset is chosen; the index from the time of adding would be
    // wrong once an earlier row was removed.
    connect(box, &QComboBox::activated, this, Guard([this, box](int preset) {
                for (int r = 0; r < drinkTable->rowCount(); ++r) {
                    if (drinkTable->cellWidget(r, kDrink) == box)
                        PresetChosen(r, preset);
                }
            }));
    // The printed page names the drinks, so a new name alone already makes the results stale.
    // Connected after the box has its first text, which therefore raises no signal here.
    connect(box, &QComboBox::editTextChanged, this, Guard([this] { MarkStale(); }));
}

// The previous begin + 30 minutes and the same drink; the first drink at the window's start.
void DrinkLogDialog::AddClicked() {
    // The log's limit where drinks enter, in the words the calculation refuses more with.
    if (drinkTable->rowCount() >= kDrinkLogMaxDrinks) {
        MessageBox(DrinkLogRefusalText(DrinkLogCheck{DrinkLogStatus::TooManyDrinks, -1}),
                   QStringLiteral("Hinweis"));
        return;
    }
    // Used as it stands for an empty table only; otherwise the last row replaces it.
    DrinkLogRow row{person_.startTime.trimmed(), QString(), QStringLiteral("0,5"), QStringLiteral("5"),
                    QString::fromUtf8(DrinkPresets()[0].name)};
    const int last = drinkTable->rowCount() - 1;
    if (last >= 0) {
        row = Rows()[static_cast<size_t>(last)];
        // The old end would belong to the previous drink.
        row.end.clear();
        bool exists = true;
        // Wraps at midnight: 23:45 is minute 1425, plus 30 is 1455, which leaves minute 15 of the
        // day. A begin that cannot be read is copied unchanged.
        if (const std::optional<int> begin = LogClockMinute(row.begin, exists); begin && exists)
            row.begin = StartFieldText((*begin + 30) % (24 * 60)).trimmed();
    }
    AddRow(row);
    ShowDayMarks();
    MarkStale();
}

void DrinkLogDialog::RemoveClicked() {
    // -1 when no cell is current, for instance in an empty table.
    const int row = drinkTable->currentRow();
    if (row < 0)
        return;
    drinkTable->removeRow(row);
    // Removing a row sends no itemChanged, and the days of the remaining drinks may shift, so both
    // updates are called here.
    ShowDayMarks();
    MarkStale();
}

// Lets the name follow typed amounts. Needs both numbers: while one of them cannot be read, the
// name stays.
void DrinkLogDialog::NameFollowsValues(int row) {
    auto* box = static_cast<QComboBox*>(drinkTable->cellWidget(row, kDrink));
    const std::optional<double> litres = LogNumber(Cell(drinkTable, row, kLitres));
    const std::optional<double> percent = LogNumber(Cell(drinkTable, row, kPercent));
    if (box == nullptr || !litres || !percent)
        return;
    const QString name = NameForValues(box->currentText(), *litres, *percent);
    // Setting the same text again is avoided, and a real change marks the results stale through
    // editTextChanged.
    if (name != box->currentText())
        box->setEditText(name);
}

// Writes the amounts of the chosen preset; its name is already in the box.
void DrinkLogDialog::PresetChosen(int row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= DrinkPresets().size())
        return;
    const DrinkPreset& preset = DrinkPresets()[static_cast<size_t>(index)];
    // Both values first, so that the name is compared with the preset's own pair.
    const bool was = filling_;
    filling_ = true;
    drinkTable->item(row, kLitres)->setText(Amount(preset.litres));
    drinkTable->item(row, kPercent)->setText(Amount(preset.percent));
    filling_ = was;
    // The two writes above were silent, so marks and stale state are brought up to date here.
    ShowDayMarks();
    MarkStale();
}

// One entry per table row in the same order, so an index into the result is also a table row. The
// cell texts are trimmed, the drink's name is taken as it stands.
std::vector<DrinkLogRow> DrinkLogDialog::Rows() const {
    std::vector<DrinkLogRow> rows;
    for (int r = 0; r < drinkTable->rowCount(); ++r) {
        const auto* box = static_cast<const QComboBox*>(drinkTable->cellWidget(r, kDrink));
        rows.push_back(DrinkLogRow{Cell(drinkTable, r, kBegin), Cell(drinkTable, r, kEnd),
                                   Cell(drinkTable, r, kLitres), Cell(drinkTable, r, kPercent),
                                   box != nullptr ? box->currentText() : QString()});
    }
    return rows;
}

// "(+1 Tag)" beside a begin on a later day, "Ende (+1 Tag)" for an end after midnight.
void DrinkLogDialog::ShowDayMarks() {
    const std::vector<DrinkLogRow> rows = Rows();
    // The days come from reading the log as a whole: one unusable row leaves every row without a
    // day mark, while the red marking below judges each row by itself.
    const DrinkLogRequest request = ReadDrinkLog(rows);
    const bool was = filling_;
    filling_ = true;
    for (int r = 0; r < drinkTable->rowCount(); ++r) {
        QString mark;
        const auto i = static_cast<size_t>(r);
        if (request.reading == DrinkLogReading::Read && i < request.beginDays.size()) {
            mark = QString::fromStdString(DayCarryText(request.beginDays[i])).trimmed();
            // The end is mentioned only when its day differs: begun before midnight and ended
            // after it gives "Ende (+1 Tag)", while a drink wholly on the next day gives just "(+1
            // Tag)".
            if (request.endDays[i] != request.beginDays[i])
                mark += (mark.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Ende ") +
                        QString::fromStdString(DayCarryText(request.endDays[i])).trimmed();
        }
        if (QTableWidgetItem* day = drinkTable->item(r, kDay))
            day->setText(mark);
        MarkRowFault(r, ReadDrinkRow(rows[i]));
    }
    filling_ = was;
}

// A row that cannot be used (a stored "24:00", an empty cell, "0,2 l") keeps its texts and is
// shown red, its reason as the cells' tooltip.
void DrinkLogDialog::MarkRowFault(int row, const DrinkRowReading& reading) {
    // Colour and tooltip changes also raise itemChanged, so this must run with filling_ set, as in
    // ShowDayMarks; otherwise the handler would call back into the marking.
    const bool fault = reading.reading != DrinkLogReading::Read;
    const QString tip = fault ? QStringLiteral("Hinweis: ") + reading.reason : QString();
    for (const int column : {kBegin, kEnd, kLitres, kPercent}) {
        if (QTableWidgetItem* item = drinkTable->item(row, column)) {
            // An empty brush returns the cell to the table's normal text colour.
            item->setForeground(fault ? QBrush(Qt::red) : QBrush());
            item->setToolTip(tip);
        }
    }
}

// The old figures stay readable but grey, and current_ keeps them from being printed, exported or
// read out.
void DrinkLogDialog::MarkStale() {
    current_ = false;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{peaksLabel, chart, limitsTable, sentenceLabel, readoutLabel})
        widget->setEnabled(false);
}

void DrinkLogDialog::CalculateClicked() {
    person_.log = Rows(); // the page names the drinks as they were calculated
    const DrinkLogRequest request = ReadDrinkLog(person_.log);
    // Each refusal on the way shows its message and returns before ShowResults, so edited input
    // stays stale until a calculation gets through.
    if (request.reading != DrinkLogReading::Read) {
        MessageBox(request.message, QStringLiteral("Hinweis"));
        return;
    }
    // Chosen anew for every calculation; clearing the box brings back the parameter file's own
    // three values.
    const double* deficit = deficitBox->isChecked() ? kLogDeficit : parameterDeficit_;
    std::copy(deficit, deficit + 3, std::begin(bac_->rResorpDef));
    personOutcome_ = SetRequestPerson(person_, *bac_);
    if (personOutcome_.conversionError || !personOutcome_.refusals.empty()) {
        QStringList texts;
        for (const CalcRefusal& refusal : personOutcome_.refusals)
            texts << refusal.text;
        // A conversion error takes precedence; otherwise all refusals are shown together, one per
        // line.
        MessageBox(personOutcome_.conversionError.value_or(texts.join(QLatin1Char('\n'))),
                   QStringLiteral("Hinweis"));
        return;
    }
    log_ = ComputeDrinkLog(*bac_, request.drinks);
    if (log_.check.status != DrinkLogStatus::Computed) {
        MessageBox(DrinkLogRefusalText(log_.check), QStringLiteral("Hinweis"));
        return;
    }
    // The chart and the CSV export read their curves from the engine, not from log_, so the log
    // has to be loaded before ShowResults.
    PutDrinkLogIntoEngine(log_, *bac_);
    request_ = request;
    ShowResults();
}

// Redraws everything from the stored results without calculating, so the print and PDF handlers
// can call it to restore the screen picture.
void DrinkLogDialog::ShowResults() {
    const double deficit[3] = {log_.deficit[0], log_.deficit[1], log_.deficit[2]};
    const QString deficitText = DeficitText(deficit);
    peaksLabel->setText(DrinkLogPeaksText(*request_, log_) +
                        (deficitText.isEmpty() ? QString() : QLatin1Char('\n') + deficitText));
    // The axes are set before the curves and drink marks are plotted on them.
    ScaleCurveChart(*chart, *bac_);
    chart->Refresh();
    PlotCurves(*chart, *bac_, kScreenCurvePens);
    std::vector<double> begins;
    for (const LogDrink& drink : request_->drinks)
        begins.push_back(drink.beginMinute);
    PlotDrinkMarks(*chart, begins);
    const Law law = CaseLaw(person_).value_or(kDefaultLaw);
    const LimitTimeTable table = DrinkLogLimitTimes(log_, law);
    for (size_t level = 0; level < table.size(); ++level) {
        const auto cells = LimitRowTexts(table[level], level, request_->startMinuteOfDay, law);
        // setItem deletes the item it replaces, so repeated calls do not pile up cells.
        for (size_t c = 0; c < cells.size(); ++c)
            limitsTable->setItem(static_cast<int>(level), static_cast<int>(c),
                                 new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
    // New texts can need wider columns than the empty table had.
    FitLimitsTable();
    sentenceLabel->setText(QString::fromStdString(LimitSentence(table, request_->startMinuteOfDay)));
    readoutLabel->clear();
    current_ = true;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{peaksLabel, chart, limitsTable, sentenceLabel, readoutLabel})
        widget->setEnabled(true);
}

void DrinkLogDialog::FitLimitsTable() {
    // Every level in view at once: the table is as high as its headings and rows, and as wide as
    // its texts, the meanings uncut.
    limitsTable->resizeColumnsToContents();
    limitsTable->resizeRowsToContents();
    // Read after both resize calls, because the header lengths are the sums of the final row
    // heights and column widths.
    const int frame = 2 * limitsTable->frameWidth();
    limitsTable->setFixedHeight(frame + limitsTable->horizontalHeader()->sizeHint().height() +
                                limitsTable->verticalHeader()->length());
    limitsTable->setMinimumWidth(frame + limitsTable->verticalHeader()->sizeHint().width() +
                                 limitsTable->horizontalHeader()->length());
}

QString DrinkLogDialog::ReadoutAt(QPointF pixel) const {
    if (!current_)
        return {};
    // The X axis counts hours from the start of the log: 1.5 is minute 90, and with a start at
    // 20:00 (minute 1200) the clock shows minute 1290, 21:30.
    const double minute = chart->ScreenToScaled(pixel).x() * 60.0;
    // Written as a negation so that a NaN is turned away as well.
    if (!(minute >= 0 && minute <= log_.endMinute))
        return {};
    // The clock is cut to the full minute, while the concentrations below use the exact position.
    const DayClock clock =
        DayClockOfMinute(request_->startMinuteOfDay + static_cast<long long>(std::floor(minute)));
    // Curve 1 is the leading value; curves 2 and 0 follow in this order as the range.
    return QStringLiteral("%1: %2 ‰ (%3 bis %4 ‰)")
        .arg(QString::fromStdString(DayClockUhrText(clock)),
             FloatToStrF(DrinkLogConcentrationAt(log_, 1, minute), 15, 2),
             FloatToStrF(DrinkLogConcentrationAt(log_, 2, minute), 15, 2),
             FloatToStrF(DrinkLogConcentrationAt(log_, 0, minute), 15, 2));
}

// The common gate of print, PDF and CSV: says what is missing and returns false while the results
// are stale.
bool DrinkLogDialog::ResultsReady() {
    if (!current_)
        MessageBox(QStringLiteral("Bitte erst Daten eingeben, berechnen und dann drucken"),
                   QStringLiteral("Hinweis"));
    return current_;
}

void DrinkLogDialog::PrintClicked() {
    if (!ResultsReady())
        return;
    // Built from the stored calculation, not from the table cells.
    const auto lines = DrinkLogPageLines(person_, personOutcome_, *request_, log_);
    Printer().SetOutputFileName(QString());
    try {
        PrintDrinkLogPage(lines, *request_, *bac_, *chart, Printer());
    } catch (...) {
        // Printing leaves the chart in its paper look, so the screen picture is restored on
        // failure too before the exception goes on.
        ShowResults();
        throw;
    }
    ShowResults(); // the screen picture after the paper look
}

void DrinkLogDialog::PdfClicked() {
    if (!ResultsReady())
        return;
    const auto lines = DrinkLogPageLines(person_, personOutcome_, *request_, log_);
    // The same page function as for printing, with the printer that SavePdfAs passes in, so both
    // outputs share one layout.
    SavePdfAs(this, QStringLiteral("Trinkverlauf"), person_.name, QDate::currentDate(),
              [&](TPrinter& printer) { PrintDrinkLogPage(lines, *request_, *bac_, *chart, printer); });
    ShowResults();
}

void DrinkLogDialog::CsvClicked() {
    if (!ResultsReady())
        return;
    const QByteArray csv = CurvesCsv(*bac_, StartFieldText(request_->startMinuteOfDay));
    // A name is proposed only while the file dialog holds none; one chosen earlier comes up again.
    if (csvDialog_.FileName.isEmpty())
        csvDialog_.FileName = ProposedExportPath(
            QDir::currentPath(),
            ExportFileStem(QStringLiteral("Trinkverlauf Kurven"), person_.name, QDate::currentDate()),
            QStringLiteral(".csv"));
    if (!csvDialog_.Execute(this) || csvDialog_.FileName.isEmpty())
        return;
    QString fileName = csvDialog_.FileName;
    // "werte.txt" becomes "werte.txt.csv", while "werte.CSV" stays. Done before ConfirmReplace,
    // which has to ask about the file that is really written.
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0)
        fileName += QStringLiteral(".csv");
    if (!ConfirmReplace(fileName))
        return;
    const SafeWriteResult written =
        SafeWriteFile(QFile::encodeName(fileName).toStdString(),
                      std::string_view(csv.constData(), static_cast<size_t>(csv.size())));
    // Success is silent; a failure shows the writer's own message.
    if (!written.ok)
        MessageBox(QString::fromStdString(written.message), QStringLiteral("Hinweis"));
}
