#pragma once
// A full disk for the files this process writes, also for root: while a
// DiscoPieno lives no file of the process may grow (a size limit of the
// process), so every write to a regular file fails with EFBIG as it fails
// with ENOSPC on a full disk. Pipes and terminals are not concerned.
#include <csignal>
#include <sys/resource.h>

class DiscoPieno {
public:
    DiscoPieno()
    {
        getrlimit(RLIMIT_FSIZE, &prima_);
        // Past the limit the system also sends SIGXFSZ, which would end the test.
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit pieno = prima_;
        pieno.rlim_cur = 0;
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
