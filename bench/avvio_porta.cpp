// The time from a program's exec to its open of the serial port. A
// pseudo-terminal stands for the port: its device is linked under the name
// the program opens, the open is seen through inotify (nothing here opens
// the device, so the first open is the program's), and the program is ended
// with SIGTERM afterwards. Prints the seconds on one line.
//
//   avvio_porta <link to make> <program> [arguments...]
//
// Exit status 0 with the figure; 1 when the port was not opened within 20 s
// or the program ended first.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Adesso()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Ends the program: SIGTERM, then SIGKILL when it has not gone in 5 s.
void Termino(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: avvio_porta <link to make> <program> [arguments...]\n");
        return 2;
    }
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("avvio_porta: pseudo-terminal");
        return 2;
    }
    const char* dispositivo = ptsname(master);
    unlink(argv[1]);
    if (!dispositivo || symlink(dispositivo, argv[1]) != 0) {
        std::perror("avvio_porta: link");
        return 2;
    }
    const int avviso = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (avviso < 0 || inotify_add_watch(avviso, dispositivo, IN_OPEN) < 0) {
        std::perror("avvio_porta: inotify");
        return 2;
    }

    const double inizio = Adesso();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("avvio_porta: fork");
        return 2;
    }
    if (pid == 0) {
        execv(argv[2], argv + 2);
        std::perror("avvio_porta: exec");
        _exit(127);
    }

    double fine = -1;
    while (Adesso() - inizio < 20) {
        pollfd p{avviso, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            fine = Adesso();
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "avvio_porta: %s ended before opening the port\n", argv[2]);
            return 1;
        }
    }
    Termino(pid);
    unlink(argv[1]);
    if (fine < 0) {
        std::fprintf(stderr, "avvio_porta: %s did not open the port within 20 s\n", argv[2]);
        return 1;
    }
    std::printf("%.4f\n", fine - inizio);
    return 0;
}
