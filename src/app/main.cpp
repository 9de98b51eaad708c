#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Configurazione Macchina Versione %1.%2")
                              .arg(VANTOR_VERSIONE_MAGGIORE)
                              .arg(VANTOR_VERSIONE_MINORE, 2, 10, QLatin1Char('0')));
    window.show();
    return app.exec();
}
