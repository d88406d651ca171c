#pragma once

// The refusal texts of the safe write, shared by its POSIX and its Windows side: "Die Datei „…“
// konnte nicht geschrieben werden. <reason> [Die bisherige Datei bleibt unverändert.]"

#include <string>

#include "platform/safe_write.h"

std::string SafeWriteQuoted(const std::string& path);

// One write's failure: the path it names and whether the old file is still there as it was. Each
// side adds the reasons of its own error codes.
class SafeWriteFailure {
  public:
    explicit SafeWriteFailure(const std::string& path) : path_(path) {}
    // The old file under the name, if any, is still there as it was.
    void SetOldFileKept() { oldFileKept_ = true; }
    SafeWriteResult Because(const std::string& reason) const;

  private:
    std::string path_;
    bool oldFileKept_ = false;
};

SafeWriteResult SafeWriteSuccess();
