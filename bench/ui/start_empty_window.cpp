// The reference of the start-up figures: an empty Qt main window of the main window's size, from
// process start until it is on the screen. Timed as a whole process against
// bench_start_zecholin (the program's own start, ending at the same point):
//   xvfb-run -a sh -c '/usr/bin/time -f %e build/bench/ui/bench_start_zecholin;
//                      /usr/bin/time -f %e build/bench/ui/bench_start_empty_window'

#include <cstdlib>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Datei"));
    window.resize(632, 462);
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::_Exit(0);
}
