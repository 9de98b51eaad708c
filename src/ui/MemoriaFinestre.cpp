/*
 * Remembers, for each kind of window, its last size and whether it was maximised, in an INI file
 * with one group per kind. ricordaDimensioni attaches a Memoria object to the window as an event
 * filter, which reads the group on every Show and writes it on every Hide. The file path is asked
 * for again on each read and write, so setFileDimensioni takes effect from the next show or hide.
 */
#include "ui/MemoriaFinestre.h"

#include <QDir>
#include <QEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <utility>

namespace {

// A function-local static, so the chosen path is set up on first use and shared by every window;
// empty means the default file.
QString& fileScelto() {
    static QString file;
    return file;
}

class Memoria : public QObject {
public:
    // Making the window the parent means the window owns this filter and deletes it.
    Memoria(QWidget& finestra, QString tipo) : QObject(&finestra), tipo_(std::move(tipo)) {
        finestra.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* finestra = qobject_cast<QWidget*>(watched);
        if (finestra && event->type() == QEvent::Show) riprendi(*finestra);
        if (finestra && event->type() == QEvent::Hide) conserva(*finestra);
        // Returning false lets the window go on handling its own show and hide.
        return false;
    }

private:
    void riprendi(QWidget& finestra) const {
        QSettings settings(fileDimensioni(), QSettings::IniFormat);
        settings.beginGroup(tipo_);
        const QSize size = settings.value("dimensioni").toSize();
        // A stored size smaller than the minimum is widened, e.g. 300x200 stored with minimum
        // 400x150 gives 400x200; an absent or invalid size leaves the window as it was built.
        if (size.isValid()) finestra.resize(size.expandedTo(finestra.minimumSize()));
        // The flag is added to the current state, so a stored false does not take away a
        // maximisation already set.
        if (settings.value("massimizzata", false).toBool())
            finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
    }

    void conserva(const QWidget& finestra) const {
        QSettings settings(fileDimensioni(), QSettings::IniFormat);
        settings.beginGroup(tipo_);
        const bool maximized = finestra.isMaximized();
        settings.setValue("dimensioni",
                          maximized ? finestra.normalGeometry().size() : finestra.size());
        settings.setValue("massimizzata", maximized);
    }

    QString tipo_;
};

} // namespace

void ricordaDimensioni(QWidget& finestra, const QString& tipo) {
    // The window is the parent, so no one else has to delete this object.
    new Memoria(finestra, tipo);
}

QString fileDimensioni() {
    if (!fileScelto().isEmpty()) return fileScelto();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath("finestre.ini");
}

void setFileDimensioni(const QString& file) {
    fileScelto() = file;
}
