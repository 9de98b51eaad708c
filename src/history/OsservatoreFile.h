#pragma once
// Watches the file a window shows while the window is shown: when someone else changes it (its
// fingerprint is no longer the one the window holds), the user chooses at once between loading
// it again and going on editing. The program's own saves renew the fingerprint the window holds,
// so they are never reported. Watched through the system's notifications (QFileSystemWatcher on
// the file and its folder, since an atomic save replaces the file by another).
#include "common/FileSystem.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Dialoghi;
class QFileSystemWatcher;
class QTimer;
class QWidget;

class OsservatoreFile : public QObject {
    Q_OBJECT

public:
    struct Finestra {
        // The file the window shows, and what it was when the window read or saved it; nothing
        // while the window shows no file.
        std::function<std::optional<std::string>()> file;
        std::function<std::optional<files::Fingerprint>()> impronta;
        // The edits not yet saved, one text each; an empty list when there are none.
        std::function<std::vector<std::string>()> modifiche;
        // Loads the file again, dropping the edits.
        std::function<void()> ricarica;
    };

    // Watches while `finestra` is shown; the object belongs to it.
    OsservatoreFile(QWidget& finestra, Dialoghi& dialoghi, Finestra azioni);

    // Compares the file with what the window holds, and asks when someone else changed it.
    void controlla();
    // The paths watched now (for tests).
    QStringList osservati() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void avvia();
    void ferma();
    void segnalato();
    bool chiediRicarica(const std::string& file);

    QPointer<QWidget> finestra_;
    Dialoghi& dialoghi_;
    Finestra azioni_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* attesa_ = nullptr;
    bool inDomanda_ = false;
    // The change the user chose to keep editing over: asked once, not again.
    std::optional<files::Fingerprint> ignorata_;
};
