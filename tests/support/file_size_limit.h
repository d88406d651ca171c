#pragma once

// POSIX only: the tests that use it are skipped on Windows.
#ifndef _WIN32

#include <sys/resource.h>

#include <csignal>

// Lowers the file size limit of the process for one scope, so that a write past `bytes` fails
// the way a full disk does (root ignores read-only directories, so tests use this instead).
// SIGXFSZ is ignored meanwhile: the write then reports EFBIG instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

#endif
