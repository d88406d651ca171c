#pragma once

#include <cstdio>
#include <string>

// A temporary file holding the given bytes, rewound, for the keyed file functions.
class TempStream {
  public:
    explicit TempStream(const std::string& bytes = {}) : file_(std::tmpfile()) {
        if (file_ != nullptr && !bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), file_);
            std::rewind(file_);
        }
    }
    ~TempStream() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    TempStream(const TempStream&) = delete;
    TempStream& operator=(const TempStream&) = delete;

    FILE* get() const { return file_; }

    // Every byte of the file, whatever the stream position.
    std::string Bytes() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string bytes;
        int c;
        while ((c = std::getc(file_)) != EOF) {
            bytes.push_back(static_cast<char>(c));
        }
        return bytes;
    }

  private:
    FILE* file_;
};
