#include "history/OsservatoreFile.h"

#include "common/Dialoghi.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

namespace {

// A save seen by the system as several events (a temporary written, then renamed) is looked at
// once, when the events stop.
constexpr int attesaMs = 100;

QString percorsoQt(const std::string& file) {
    return QFile::decodeName(files::resolve(file).string().c_str());
}

} // namespace

OsservatoreFile::OsservatoreFile(QWidget& finestra, Dialoghi& dialoghi, Finestra azioni)
    : QObject(&finestra), finestra_(&finestra), dialoghi_(dialoghi), azioni_(std::move(azioni)) {
    watcher_ = new QFileSystemWatcher(this);
    attesa_ = new QTimer(this);
    attesa_->setSingleShot(true);
    attesa_->setInterval(attesaMs);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &OsservatoreFile::segnalato);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &OsservatoreFile::segnalato);
    connect(attesa_, &QTimer::timeout, this, &OsservatoreFile::controlla);
    finestra.installEventFilter(this);
    if (finestra.isVisible()) avvia();
}

bool OsservatoreFile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == finestra_) {
        if (event->type() == QEvent::Show) avvia();
        if (event->type() == QEvent::Hide) ferma();
    }
    return QObject::eventFilter(watched, event);
}

QStringList OsservatoreFile::osservati() const {
    return watcher_->files() + watcher_->directories();
}

void OsservatoreFile::avvia() {
    ferma();
    ignorata_.reset();
    const auto file = azioni_.file();
    if (!file) return;
    const QString percorso = percorsoQt(*file);
    watcher_->addPath(QFileInfo(percorso).absolutePath());
    if (QFileInfo::exists(percorso)) watcher_->addPath(percorso);
    // A change made between reading the file and showing the window counts too.
    attesa_->start();
}

void OsservatoreFile::ferma() {
    attesa_->stop();
    const QStringList tutti = osservati();
    if (!tutti.isEmpty()) watcher_->removePaths(tutti);
}

void OsservatoreFile::segnalato() {
    // A file replaced by a rename is another file: its watch ends with the old one.
    if (const auto file = azioni_.file()) {
        const QString percorso = percorsoQt(*file);
        if (!watcher_->files().contains(percorso) && QFileInfo::exists(percorso))
            watcher_->addPath(percorso);
    }
    attesa_->start();
}

void OsservatoreFile::controlla() {
    if (inDomanda_ || !finestra_ || !finestra_->isVisible()) return;
    const auto file = azioni_.file();
    const auto tenuta = azioni_.impronta();
    if (!file || !tenuta) return;
    // A file gone or unreadable for a moment is looked at again when it comes back.
    const auto adesso = files::fingerprint(*file);
    if (!adesso || *adesso == *tenuta) return;
    if (ignorata_ && *ignorata_ == *adesso) return;
    inDomanda_ = true;
    const bool ricarica = chiediRicarica(*file);
    inDomanda_ = false;
    if (ricarica) {
        ignorata_.reset();
        azioni_.ricarica();
    } else {
        ignorata_ = *adesso;
    }
    // The file may have changed again while the question was open.
    if (finestra_ && finestra_->isVisible()) attesa_->start();
}

bool OsservatoreFile::chiediRicarica(const std::string& file) {
    const std::string domanda =
        "Il file " + file +
        " \xe8 stato modificato da un altro programma.\r\n"
        "Vuoi ricaricarlo?\r\n"
        "(No: continui a modificare, ma il salvataggio sar\xe0 rifiutato finch\xe9 non lo "
        "ricarichi.)";
    if (!dialoghi_.ask(domanda)) return false;
    const std::vector<std::string> modifiche = azioni_.modifiche();
    if (modifiche.empty()) return true;
    std::string elenco = "Ricaricando il file perderai queste modifiche non salvate:";
    for (const std::string& m : modifiche) elenco += "\r\n" + m;
    return dialoghi_.ask(elenco + "\r\nRicaricare comunque?");
}
