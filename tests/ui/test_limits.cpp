// "E&xtras" / "&Grenzwerte und Zeiten...": the refusals, the dialog for the default inputs, and the
// chart's readout of the point under the mouse pointer.

#include <functional>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include "form_test.h"
#include "platform/mask_edit.h"
#include "ui/limits_dialog.h"

namespace {

// Checks what the window tells about a finished calculation, in the limits dialog and in the
// chart's readout. Calculate() brings ResultsCurrent to 1, which both need; InspectDialog() then
// opens the dialog and expects no message, while the refusal test triggers the same menu command
// and expects exactly one. The chart tests turn minutes into a pixel with ChartPoint() and ask
// Graph1ReadoutText() for the text there. Clock times follow the start-time field as it stands
// when the dialog or readout is asked for, so tests may edit it after Calculate().
const QString kDefaultSentence = QStringLiteral(
    "Nach der ungünstigsten Schätzung unter 0,5 ‰ ab 21:51 Uhr, nüchtern ab 2:24 Uhr (+1 Tag).");

class Limits : public FormTest {
  protected:
    // The ASSERT leaves only this helper, not the test that called it: after a failure the test
    // runs on with stale results.
    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
        ASSERT_EQ(ResultsCurrent, 1);
    }

    // Opens the dialog through the menu and hands it to `inspect`; the dialog is closed afterwards
    // with its "Schließen" button.
    void InspectDialog(const std::function<void(LimitsDialog&)>& inspect) {
        WithDialogFrom(form->limitsAction, inspect);
        EXPECT_TRUE(messages.empty());
    }

    // The chart pixel of a time (minutes since drinking began) half-way up the plot area.
    QPoint ChartPoint(double minutes) const {
        // The chart's time axis is in hours, so 135 minutes become 2.25. Only x is used from this
        // point; the height comes from the plot area.
        const QPointF point = form->Graph1->ScaledToScreen(minutes / 60.0, 0.0);
        return QPoint(qRound(point.x()), qRound(form->Graph1->PlotRect().center().y()));
    }
};

// One way to be refused. An empty `prepare` means that no calculation is made at all; `message` is
// compared whole.
struct RefusalCase {
    const char* name;
    std::function<void(TForm1&)> prepare; // runs after a calculation
    QString message;
};

TEST_F(Limits, RefusedWithoutCurrentResultsOrWithoutAClockTime) {
    // Expected wherever the results are stale. The two start-time cases leave them current and so
    // get past this refusal to the one about the clock time.
    const QString notCurrent = QStringLiteral("Bitte erst Daten eingeben und berechnen");
    const RefusalCase cases[] = {
        {"no calculation yet", nullptr, notCurrent},
        {"input changed", [](TForm1& f) { f.MaskEdit1->SetText("70"); }, notCurrent},
        {"mode switched", [](TForm1& f) { f.RadioButtonMode2->SetChecked(true); }, notCurrent},
        {"parameters reloaded", [](TForm1& f) { f.MarkResultsStale(); }, notCurrent},
        {"start time empty", [](TForm1& f) { f.MaskEditStartZeit->SetText(QString()); },
         QStringLiteral("Startzeit: „  :  “ ist keine Uhrzeit (0:00 bis 23:59).")},
        {"start time past the day", [](TForm1& f) { f.MaskEditStartZeit->SetText("25:00"); },
         QStringLiteral("Startzeit: „25:00“ ist keine Uhrzeit (0:00 bis 23:59).")},
    };
    for (const RefusalCase& c : cases) {
        // A fresh form for each case, so that no edit or calculation of the case before carries
        // over.
        StopForm();
        StartForm();
        if (c.prepare) {
            Calculate();
            c.prepare(*form);
            ProcessEvents();
        }
        // Drops whatever the preparation reported, so that the count below is the menu command's
        // alone.
        messages.clear();
        form->limitsAction->trigger(); // an unexpected dialog would fail the test
        ProcessEvents();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, c.message) << c.name;
        EXPECT_EQ(messages[0].caption, "Hinweis") << c.name;
    }
}

TEST_F(Limits, DialogForTheDefaultInputs) {
    Calculate();
    InspectDialog([](LimitsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Grenzwerte und Zeiten");
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.sentence->text(), kDefaultSentence);
        EXPECT_TRUE(dialog.smallPrint->text().contains("keine Gewähr für die Fahrtüchtigkeit"));

        const QTableWidget* table = dialog.limitsTable;
        ASSERT_EQ(table->rowCount(), 6);
        ASSERT_EQ(table->columnCount(), 8);
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Grenzwert (g/kg)");
        EXPECT_TRUE(dialog.smallPrint->text().contains("Promille nach Gewicht (g/kg)"));
        EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "obere Kurve\nüber ab");
        EXPECT_EQ(table->horizontalHeaderItem(7)->text(), "untere Kurve\nunter ab");
        // Columns 2 to 7 are pairs of "über ab" and "unter ab" for the upper, middle and lower
        // curve; a dash means that the curve does not reach the limit. The middle curve stands at
        // 0.5215 g/l after 120 minutes yet has dashes at 0,5, since the same blood gives a smaller
        // figure in g/kg. The sentence above the table takes its times from column 3: 21:51 in the
        // 0,5 row and 2:24 in the 0,0 row.
        const QStringList expected[] = {
            // The curves are in g/l; the times are those of the same curves on g/kg.
            {"0,0 ‰", "nüchtern – Grenze für Fahranfänger und unter 21", "19:00", "2:24 (+1 Tag)", "19:00",
             "0:12 (+1 Tag)", "19:00", "22:56"},
            {"0,3 ‰", "ab hier strafbar bei Ausfallerscheinungen", "20:00", "23:40", "20:15", "22:12",
             "20:38", "21:22"},
            {"0,5 ‰", "Ordnungswidrigkeit (Bußgeld, Fahrverbot)", "20:41", "21:51", "–", "–", "–", "–"},
            {"0,8 ‰", "Kontrolllinie im Diagramm", "–", "–", "–", "–", "–", "–"},
            {"1,1 ‰", "absolute Fahruntüchtigkeit", "–", "–", "–", "–", "–", "–"},
            {"1,6 ‰", "absolute Fahruntüchtigkeit Radfahrer, MPU", "–", "–", "–", "–", "–", "–"},
        };
        for (int r = 0; r < 6; ++r) {
            QStringList row;
            for (int c = 0; c < 8; ++c) {
                row << table->item(r, c)->text();
            }
            EXPECT_EQ(row, expected[r]) << "row " << r;
        }
        // The whole table is visible without scrolling.
        EXPECT_GE(table->width(), table->horizontalHeader()->length());
        EXPECT_GE(table->height(), table->horizontalHeader()->height() + table->verticalHeader()->length());
        // The captions have two lines; a header lower than its size hint would cut them.
        EXPECT_GE(table->horizontalHeader()->height(), table->horizontalHeader()->sizeHint().height());

        // Cleared first, so that text left from earlier cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        dialog.copyButton->click();
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied, dialog.TableText());
        const QStringList lines = copied.split('\n', Qt::SkipEmptyParts);
        // The header line and six rows. The line break inside a caption is copied as a space, as a
        // break would split the header line.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_TRUE(lines[0].startsWith("Grenzwert (g/kg)\tBedeutung\tobere Kurve über ab\t"));
        EXPECT_EQ(lines[3], expected[2].join('\t'));
    });
}

TEST_F(Limits, StartTimeEditedAfterTheCalculationMovesTheClockTimes) {
    Calculate();
    form->MaskEditStartZeit->SetText("23:30"); // leaves the results current
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    InspectDialog([](LimitsDialog& dialog) {
        // 170.6 and 443.4 minutes after 23:30 (on g/kg), rounded up.
        EXPECT_EQ(dialog.sentence->text(), "Nach der ungünstigsten Schätzung unter 0,5 ‰ ab 2:21 Uhr (+1 "
                                           "Tag), nüchtern ab 6:54 Uhr (+1 Tag).");
        // In the default case this curve passes 0,5 at 20:41, 101 minutes after 19:00; 101 minutes
        // after 23:30 is 1:11.
        EXPECT_EQ(dialog.limitsTable->item(2, 2)->text(), "1:11 (+1 Tag)");
    });
}

// `start` is typed into the start-time field, `minutes` count from the beginning of drinking, and
// `text` is the whole readout in UTF-8.
struct ReadoutCase {
    const char* name;
    const char* start;
    double minutes;
    const char* text;
};

// Values of the default case from the curves' formulas: at 135 minutes 0.6375 - 15 x 0.11 / 60,
// 0.5215 - 15 x 0.15 / 60 and 0.4084 - 15 x 0.19 / 60 per mille.
TEST_F(Limits, ChartReadoutAtTheTimeUnderThePointer) {
    // At 60 minutes the curves are at half their 120-minute values: 0.6375 / 2 gives 0,32. At 300
    // minutes the lower one would be 0.4084 - 180 x 0.19 / 60 = -0.16 and is shown as 0,00.
    // Without a valid start time only the clock time in brackets is dropped; the dialog refuses in
    // that case.
    const ReadoutCase cases[] = {
        {"after the peak", "19:00", 135,
         "2:15 h nach Trinkbeginn (21:15 Uhr): obere 0,61 ‰, mittlere 0,48 ‰, untere 0,36 ‰"},
        {"on the rise", "19:00", 60,
         "1:00 h nach Trinkbeginn (20:00 Uhr): obere 0,32 ‰, mittlere 0,26 ‰, untere 0,20 ‰"},
        {"past midnight", "23:30", 135,
         "2:15 h nach Trinkbeginn (1:45 Uhr, +1 Tag): obere 0,61 ‰, mittlere 0,48 ‰, untere 0,36 ‰"},
        {"lower curve sober", "19:00", 300,
         "5:00 h nach Trinkbeginn (0:00 Uhr, +1 Tag): obere 0,31 ‰, mittlere 0,07 ‰, untere 0,00 ‰"},
        {"start time no clock time", "", 135,
         "2:15 h nach Trinkbeginn: obere 0,61 ‰, mittlere 0,48 ‰, untere 0,36 ‰"},
    };
    // One calculation serves all cases, since editing the start time leaves the results current.
    Calculate();
    for (const ReadoutCase& c : cases) {
        form->MaskEditStartZeit->SetText(c.start);
        EXPECT_EQ(form->Graph1ReadoutText(ChartPoint(c.minutes)).toStdString(), c.text) << c.name;
    }
}

TEST_F(Limits, NoReadoutOutsideThePlotBeforeACalculationOrAfterAnInputChange) {
    // Taken from the still empty chart and used again later; it need only lie inside the plot, as
    // no text is compared.
    const QPoint inside = ChartPoint(135);
    EXPECT_TRUE(form->Graph1ReadoutText(inside).isEmpty()) << "before a calculation";

    Calculate();
    // Proves that this calculation gives a readout at all; otherwise the empty texts outside the
    // plot would show nothing.
    ASSERT_FALSE(form->Graph1ReadoutText(inside).isEmpty());
    const QRectF plot = form->Graph1->PlotRect();
    // Two pixels beyond each of the four edges, and a point near the widget's corner.
    const QPointF outside[] = {{plot.left() - 2, plot.center().y()},
                               {plot.right() + 2, plot.center().y()},
                               {plot.center().x(), plot.top() - 2},
                               {plot.center().x(), plot.bottom() + 2},
                               {1, 1}};
    for (const QPointF& point : outside) {
        EXPECT_TRUE(form->Graph1ReadoutText(point).isEmpty()) << point.x() << "," << point.y();
    }

    form->MaskEditProz1->SetText("06,00");
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 0);
    EXPECT_TRUE(form->Graph1ReadoutText(inside).isEmpty()) << "after an input change";
}

// The real tooltip event of the chart shows the readout and leaves the chart's picture as it was.
TEST_F(Limits, TooltipEventShowsTheReadoutAndKeepsThePicture) {
    Calculate();
    // A deep copy, so that later drawing on the chart cannot alter the image it is compared with.
    const QImage before = form->Graph1->Picture().copy();
    const QPoint inside = ChartPoint(135);
    QHelpEvent help(QEvent::ToolTip, inside, form->Graph1->mapToGlobal(inside));
    QCoreApplication::sendEvent(form->Graph1, &help);
    ProcessEvents();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), form->Graph1ReadoutText(inside));

    const QPoint outside(1, 1);
    QHelpEvent away(QEvent::ToolTip, outside, form->Graph1->mapToGlobal(outside));
    QCoreApplication::sendEvent(form->Graph1, &away);
    ProcessEvents();
    // Qt may hide a tooltip with a delay, so this polls for up to two seconds instead of checking
    // once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(form->Graph1->Picture(), before);
}

} // namespace
