#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process can grow past `bytes`: a write beyond fails
// as it does on a full disk (the system's file-size limit, so neither root nor a special
// file system is needed). The temporary file of an atomic save can still be created, but
// writing into it fails.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes = 0)
        : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) // the write fails instead of the process
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    void (*m_oldHandler)(int);
    rlimit m_old {};
};
