#pragma once
// The session ending the program (SIGTERM, or SIGHUP at log-out) ends it as "&Fine" does: the
// working copies go and nothing is saved. The signal only wakes the event loop, through a pipe;
// the work is done there, outside the signal handler.
#include <QObject>
#include <functional>

class QSocketNotifier;

class FineSessione : public QObject {
public:
    // fine runs on the user-interface thread when one of the signals arrives.
    explicit FineSessione(std::function<void()> fine, QObject* parent = nullptr);
    ~FineSessione() override;
    FineSessione(const FineSessione&) = delete;
    FineSessione& operator=(const FineSessione&) = delete;

private:
    std::function<void()> fine_;
    QSocketNotifier* notifier_ = nullptr;
};
