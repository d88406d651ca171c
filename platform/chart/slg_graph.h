#pragma once

#include "platform/chart/axis.h"
#include "platform/chart/control_lines.h"
#include "platform/chart/frame_layout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

// Line styles of the chart's pen.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// Where MoveScaledTo/LineScaledTo draw: into the screen picture, or onto the printer page that the
// last PrintGrids laid the chart out on.
enum TPlotDestination { ScreenOnly, PrinterOnly };

// What the one frame drawing function is drawing for.
enum class TFrameTarget {
    Screen, // colours, minor grid as set, visible control lines
    Paper   // black on white with PrintMonoChrome, no control lines
};

// The curve chart: owns its picture (background, titles, axes, grid, control lines and whatever was
// drawn with LineScaledTo since the last Refresh); paintEvent only copies that picture. It starts
// neutral (no titles or labels, black on white); the program gives it its look.
class TSLGgraph : public QWidget {
    Q_OBJECT
  public:
    explicit TSLGgraph(QWidget* parent = nullptr);

    TAxis* XAxis() { return &xAxis_; }
    TAxis* YAxis() { return &yAxis_; }
    const TAxis* XAxis() const { return &xAxis_; }
    const TAxis* YAxis() const { return &yAxis_; }
    TControlLines& ControlLines() { return controlLines_; }
    const TControlLines& ControlLines() const { return controlLines_; }

    // A changed title or subtitle redraws the chart as Refresh does.
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString Subtitle() const { return subtitle_; }
    void SetSubtitle(const QString& subtitle);

    // Lays the chart out for the current axis settings and redraws the whole picture: everything
    // drawn before is gone.
    void Refresh();

    // Pen position and lines in axis units (X hours, Y per mille), clipped to the plot area.
    void MoveScaledTo(float x, float y);
    void LineScaledTo(float x, float y);

    // Draws the frame (title, subtitle, axes with annotation and labels, grid) onto the open page of
    // Printer() with its top-left corner leftIn/topIn inches from the printable area's corner,
    // widthIn inches wide and as high as the on-screen proportions give; the frame becomes the
    // target of scaled drawing with PlotDestination == PrinterOnly. Throws std::runtime_error (German
    // text) when no job is open; once the job has ended, PrinterOnly drawing is dropped.
    void PrintGrids(double leftIn, double topIn, double widthIn);
    // The same onto any painter whose device has dpiX/dpiY dots per inch; `painter` must outlive
    // the PrinterOnly drawing that goes to it. Throws std::invalid_argument for a resolution or
    // place that is no place.
    void PrintGridsOn(QPainter& painter, int dpiX, int dpiY, double leftIn, double topIn, double widthIn);

    // Where the frame goes in `target` for the current settings: plot area, placed axes, text
    // positions and fonts, measured with the fonts of `device` (none: the screen's). Fonts,
    // pens and distances are design pixels times `scale`. Paints nothing.
    TFrameLayout LayoutFrame(const QRectF& target, double scale, const QPaintDevice* device) const;

    // The one drawing function shared by screen and paper: background, title, subtitle, axes,
    // annotation, grid (and the visible control lines on screen) into `target`, as LayoutFrame
    // places them.
    TChartFrame DrawFrame(QPainter& painter, const QRectF& target, double scale, TFrameTarget what) const;

    // The screen picture with every line drawn so far, and where its plot area lies.
    const QImage& Picture();
    QRectF PlotRect() const { return screen_.Plot; }
    QPointF ScaledToScreen(double x, double y) const { return screen_.Map(x, y); }
    // The inverse: axis units (X hours, Y per mille) at a point of the control, as laid out by the
    // last Refresh; outside the plot area the axes are extended.
    QPointF ScreenToScaled(QPointF pixel) const { return screen_.ValueAt(pixel); }

    // Pen for the lines drawn next. PenWidth is in screen pixels; on paper every line is
    // PrinterPenWidth printer pixels wide.
    QColor PenColor = Qt::black;
    int PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    int PrinterPenWidth = 1;
    // On paper, each line PenWidth design pixels wide, scaled with the chart as its fonts are,
    // instead of PrinterPenWidth printer pixels.
    bool PrinterPenScaled = false;
    TPlotDestination PlotDestination = ScreenOnly;

    QColor Color = Qt::white;     // background
    bool MinorGrid = true;        // minor grid lines between the major ones
    int MinorGridDivisions = 10;  // minor divisions per major division
    bool PrintMonoChrome = false; // paper in black on white
    bool StretchAxes = true;      // divisions fill the control whatever their number
    int LRmargin = 5;             // pixels left and right of the frame
    int SubtitleOffset = 2;       // pixels between title and subtitle
    QFont TitleFont;
    QFont SubtitleFont;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct PendingLine {
        QLineF Line;
        QPen Pen;
    };

    void EnsurePicture();
    void RedrawPicture();
    void TakeDivisionWidths();
    void FlushPending();
    QPen LinePen(double width, double patternScale) const;
    QPainter* PaperPainter() const;

    TAxis xAxis_;
    TAxis yAxis_;
    TControlLines controlLines_;
    QString title_;
    QString subtitle_;

    QImage picture_;
    bool frameStale_ = false; // laid out by Refresh while hidden, not yet drawn
    TChartFrame screen_;
    std::vector<PendingLine> pending_;
    QPointF penPos_; // axis units

    QPainter* paper_ = nullptr;
    bool paperFromPrinter_ = false;
    TChartFrame paperFrame_;
    double paperScale_ = 1.0;
};
