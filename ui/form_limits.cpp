// "E&xtras" / "&Grenzwerte und Zeiten...", and the chart's readout of the point under the mouse
// pointer. Both read the last calculation and are offered only while its results are current.

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <cmath>

#include "engine/limit_times.h"
#include "platform/application.h"
#include "platform/chart/slg_graph.h"
#include "platform/convert.h"
#include "platform/mask_edit.h"
#include "report/clock_text.h"
#include "request/case_calculations.h"
#include "request/clock_reading.h"
#include "request/refusal_sentence.h"
#include "ui/globals.h"
#include "ui/limits_dialog.h"
#include "ui/main_window.h"

namespace {

constexpr double kMinutesPerHour = 60.0;

// Shows the readout as a tooltip: after the usual pause when the pointer rests on the chart, then
// following it while it moves, gone when it leaves the plot area or the chart.
class ChartReadout : public QObject {
  public:
    ChartReadout(TForm1* form, TSLGgraph* graph) : QObject(graph), form_(form), graph_(graph) {
        graph->setMouseTracking(true);
        graph->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != graph_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            Show(help->pos(), help->globalPos());
            return true;
        }
        case QEvent::MouseMove:
            if (QToolTip::isVisible()) {
                const auto* move = static_cast<QMouseEvent*>(event);
                Show(move->position().toPoint(), move->globalPosition().toPoint());
            }
            return false;
        case QEvent::Leave:
            QToolTip::hideText();
            return false;
        default:
            return false;
        }
    }

  private:
    void Show(const QPoint& pos, const QPoint& globalPos) {
        QString text;
        try {
            text = form_->Graph1ReadoutText(pos);
        } catch (const std::exception&) {
            text.clear(); // a readout is no reason for an error box
        }
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(globalPos, text, graph_);
        }
    }

    TForm1* form_;
    TSLGgraph* graph_;
};

QString CurveValueText(double perMille) {
    return FloatToStrF(perMille, 15, 2) + QStringLiteral(" ‰");
}

} // namespace

void TForm1::LimitsClick() {
    if (ResultsCurrent == 0) {
        MessageBox(QStringLiteral("Bitte erst Daten eingeben und berechnen"), QStringLiteral("Hinweis"));
        return;
    }
    const QString startText = Inputs().startTime;
    // The drink log's evening starts at its first drink; the three drinks' at "Start um".
    const std::optional<int> start = shownLog_ && shownEvening_
                                         ? std::optional<int>(shownEvening_->startClock)
                                         : StartMinuteOfDay(startText.toStdString());
    if (!start) {
        MessageBox(RefusalSentence(QStringLiteral("Startzeit"), startText, RefusalFinding::NoClockTime),
                   QStringLiteral("Hinweis"));
        return;
    }
    const std::optional<Law> law = LawFromCode(Inputs().law.toStdString());
    if (!law) {
        MessageBox(
            QStringLiteral("Die Rechtsordnung „%1“ des Falls ist unbekannt: bitte unter Einstellungen, "
                           "Rechtsordnung Deutschland, Österreich oder die Schweiz wählen.")
                .arg(Inputs().law.trimmed()),
            QStringLiteral("Hinweis"));
        return;
    }
    LimitsDialog dialog(EveningLimitTimes(Bac, shownLog_ ? &shownLog_->logCurves : nullptr, *law), *start,
                        this, *law);
    dialog.exec();
}

QString TForm1::Graph1ReadoutText(const QPointF& pos) const {
    if (ResultsCurrent == 0) {
        return {};
    }
    const QRectF plot = Graph1->PlotRect();
    if (plot.isEmpty() || pos.x() < plot.left() || pos.x() > plot.right() || pos.y() < plot.top() ||
        pos.y() > plot.bottom()) {
        return {};
    }
    // The chart's own mapping back from pixels to axis units, as laid out for the curves on screen.
    const double hours = Graph1->ScreenToScaled(pos).x();
    // The time is read to the whole minute, and the values are those at that minute, so that the
    // text and the numbers in it belong together.
    const double minutes = std::round(hours * kMinutesPerHour);
    if (!std::isfinite(minutes) || minutes < 0) {
        return {};
    }
    const long long whole = static_cast<long long>(minutes);
    const DrinkLogResult* log = shownLog_ ? &shownLog_->logCurves : nullptr;
    QString text =
        QStringLiteral("%1:%2 h nach Trinkbeginn").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    // The start time may be edited after a calculation; a text that is no clock time leaves the
    // clock time out.
    const std::optional<int> start = shownLog_ && shownEvening_
                                         ? std::optional<int>(shownEvening_->startClock)
                                         : StartMinuteOfDay(Inputs().startTime.toStdString());
    if (start) {
        const DayClock clock = DayClockAfter(*start, minutes, MinuteRounding::Earlier);
        text += QStringLiteral(" (%1 Uhr").arg(QString::fromStdString(ClockText(clock.hour, clock.minute)));
        if (clock.day > 0) {
            text += QStringLiteral(", ") + QString::fromStdString(DayCountText(clock.day));
        }
        text += QLatin1Char(')');
    }
    text += QStringLiteral(": obere %1, mittlere %2, untere %3")
                .arg(CurveValueText(EveningConcentrationAt(Bac, log, 0, minutes)),
                     CurveValueText(EveningConcentrationAt(Bac, log, 1, minutes)),
                     CurveValueText(EveningConcentrationAt(Bac, log, 2, minutes)));
    return text;
}

void TForm1::InstallChartReadout() {
    new ChartReadout(this, Graph1);
}
