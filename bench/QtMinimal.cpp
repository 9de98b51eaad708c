// The floor of start-up: a minimal Qt Widgets program that shows a main window with a label and
// ends at the first turn of its event loop, as the program's start-up probe does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Vantor")));
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    return app.exec();
}
