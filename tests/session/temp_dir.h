/*
 * Gives a test its own directory and reads or writes whole files as raw bytes. Files named through
 * path() or file() last only as long as the TempDir object, whose destructor deletes everything
 * inside.
 */
#pragma once

// A fresh directory under the system's temporary directory for one test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempDir {
  public:
    TempDir() {
#ifdef _WIN32
        // Windows has no mkdtemp: a random name, made only if it is new.
        std::random_device random;
        // An existing name makes create_directory return false, so the loop draws another number.
        for (int attempt = 0; path_.empty() && attempt < 100; ++attempt) {
            const auto candidate =
                std::filesystem::temp_directory_path() / ("zecholin-session-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "zecholin-session-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so pattern holds the real name
        // afterwards.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
#endif
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const {
        return path_;
    }
    std::string file(const std::string& name) const {
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
