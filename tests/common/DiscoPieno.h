#pragma once
// A full disk for the files this process writes, also for root: while a
// DiscoPieno lives no file of the process may grow (a size limit of the
// process), so every write to a regular file fails with EFBIG as it fails
// with ENOSPC on a full disk. Pipes and terminals are not concerned.
// With `liberi` bytes a file may still grow up to that size (a disk with a
// block or a few left): a small file is written, a larger one fails.
#include <csignal>
#include <sys/resource.h>

class DiscoPieno {
public:
    explicit DiscoPieno(rlim_t liberi = 0)
    {
        getrlimit(RLIMIT_FSIZE, &prima_);
        // Past the limit the system also sends SIGXFSZ, which would end the test.
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit pieno = prima_;
        pieno.rlim_cur = liberi;
        setrlimit(RLIMIT_FSIZE, &pieno);
    }
    ~DiscoPieno()
    {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

private:
    rlimit prima_{};
    void (*segnale_)(int) = SIG_DFL;
};
