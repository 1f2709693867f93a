// A full disk for as long as a test needs one, to see how failed writes are handled.
#pragma once

#include <csignal>

#include <sys/resource.h>

// Every write to a file fails while this lives, as on a full disk; even root cannot write then.
class FullDisk
{
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};
