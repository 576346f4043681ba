/*
 * Carries a signal out of its handler into the Qt event loop. The handler writes one byte into a
 * socket pair; a notifier on the other end wakes the loop, drains the bytes and runs the stored
 * callback there, where ordinary code may run.
 */
#include "Segnali.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The handler writes to end 0 and the notifier reads from end 1; -1 means not yet installed.
int coppia[2] = {-1, -1};

std::function<void()>& azione()
{
    static std::function<void()> f;
    return f;
}

// Only what is safe in a signal handler: one byte down the pipe.
void gestore(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(coppia[0], &c, 1);
}

}  // namespace

void AllaRichiestaDiFine(std::function<void()> fine)
{
    azione() = std::move(fine);
    if (coppia[0] >= 0)
        return;
    // If no pair can be made the signals keep the handling they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, coppia) != 0)
        return;
    auto* notifica = new QSocketNotifier(coppia[1], QSocketNotifier::Read);
    QObject::connect(notifica, &QSocketNotifier::activated, [] {
        char buf[16];
        // The sockets do not block, so the loop ends once they are empty; several signals waiting
        // together give one call.
        while (::read(coppia[1], buf, sizeof buf) > 0) {
        }
        if (azione())
            azione()();
    });
    struct sigaction sa {};
    sa.sa_handler = gestore;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace platform
