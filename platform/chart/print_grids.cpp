// The chart on the open page of the program's printer.
#include "platform/chart/slg_graph.h"

#include "platform/printer.h"

#include <QPainter>

#include <stdexcept>

// Refuses to draw without an open job, then lets PrintGridsOn do the layout and drawing at the
// printer's resolution. The printer flag is set last because PrintGridsOn clears it.
void TSLGgraph::PrintGrids(double leftIn, double topIn, double widthIn) {
    TPrinter& printer = Printer();
    QPainter* painter = printer.Painter();
    if (!printer.Printing() || painter == nullptr) {
        throw std::runtime_error("Die Grafik kann nicht gedruckt werden: es ist kein Druckauftrag geöffnet.");
    }
    PrintGridsOn(*painter, printer.DpiX(), printer.DpiY(), leftIn, topIn, widthIn);
    paperFromPrinter_ = true;
}
