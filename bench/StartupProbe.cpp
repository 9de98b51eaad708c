// Linked with the program's own main: ends the program at the first turn of its event loop, once
// start-up has run and the main window is shown, so that a benchmark can time start-up whole.
// Exit code 3 when no main window is shown by then.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

bool mainWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return true;
    return false;
}

void quitWhenTheLoopStarts() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(mainWindowShown() ? 0 : 3); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(quitWhenTheLoopStarts)
