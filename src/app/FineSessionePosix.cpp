/*
 * Turns SIGTERM and SIGHUP into a call of the stored function on the event loop. The handler only
 * writes one byte into a pipe, and a notifier on the read end takes that byte and calls the
 * function. The pipe ends and the saved handlers are kept at file scope, not in the object.
 */
#include "app/FineSessione.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int endingSignals[] = {SIGTERM, SIGHUP};
struct sigaction previous[std::size(endingSignals)];

void wake(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
}

} // namespace

FineSessione::FineSessione(std::function<void()> fine, QObject* parent)
    : QObject(parent), fine_(std::move(fine)) {
    // Without a pipe, no notifier is made and no handler is installed, and the destructor then
    // does nothing.
    if (::pipe(pipeEnds) != 0) return;
    for (int end : pipeEnds) ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(pipeEnds[0], &byte, 1);
        if (fine_) fine_();
    });
    struct sigaction action = {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        ::sigaction(endingSignals[i], &action, &previous[i]);
}

// The previous handlers are put back before the pipe is closed, so a later signal never reaches
// wake with a closed write end.
FineSessione::~FineSessione() {
    if (!notifier_) return;
    for (size_t i = 0; i < std::size(endingSignals); ++i)
        ::sigaction(endingSignals[i], &previous[i], nullptr);
    delete notifier_;
    for (int& end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}
