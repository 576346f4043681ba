#pragma once
// Turns a call that hangs, or that fills memory, into a failed test instead
// of a run that never ends or a machine out of memory. While a Sorvegliante
// lives, a thread looks at a process every few milliseconds: once the time
// is up, or once the process's resident memory has grown by more than the
// limit, it ends the watched process (this one, with a message and a
// failing exit code; a child, with SIGKILL, which the test then sees).
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <csignal>
#include <unistd.h>

class Sorvegliante {
public:
    // `cosa` names what is watched in the message; `pid` 0 is this process.
    Sorvegliante(std::string cosa, int secondi, long megabyte = 256, pid_t pid = 0)
        : cosa_(std::move(cosa)), pid_(pid), secondi_(secondi), megabyte_(megabyte), inizio_(residente())
    {
        filo_ = std::thread([this] { sorveglio(); });
    }
    ~Sorvegliante()
    {
        {
            std::lock_guard l(m_);
            fine_ = true;
        }
        cv_.notify_all();
        filo_.join();
    }
    Sorvegliante(const Sorvegliante&) = delete;
    Sorvegliante& operator=(const Sorvegliante&) = delete;

    // True when it ended the watched child.
    bool intervenuto() const
    {
        std::lock_guard l(m_);
        return intervenuto_;
    }

private:
    // Resident memory in MiB; 0 when the process is gone.
    long residente() const
    {
        std::ifstream f(pid_ ? "/proc/" + std::to_string(pid_) + "/statm" : std::string("/proc/self/statm"));
        long totale = 0, residenti = 0;
        if (!(f >> totale >> residenti))
            return 0;
        return residenti * (::sysconf(_SC_PAGESIZE) / 1024) / 1024;
    }

    void sorveglio()
    {
        using namespace std::chrono;
        const auto scadenza = steady_clock::now() + seconds(secondi_);
        std::unique_lock l(m_);
        while (!cv_.wait_for(l, milliseconds(20), [this] { return fine_; })) {
            const long crescita = residente() - inizio_;
            const bool tempo = steady_clock::now() > scadenza;
            if (!tempo && crescita <= megabyte_)
                continue;
            std::fprintf(stderr, "%s: %s\n", cosa_.c_str(),
                         tempo ? "still running when its time was up"
                               : "its memory keeps growing past the limit");
            std::fflush(stderr);
            if (pid_ == 0)
                std::_Exit(EXIT_FAILURE);
            ::kill(pid_, SIGKILL);
            intervenuto_ = true;
            return;
        }
    }

    const std::string cosa_;
    const pid_t pid_;
    const int secondi_;
    const long megabyte_;
    const long inizio_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool fine_ = false;
    bool intervenuto_ = false;
    std::thread filo_;
};
