#include "platform/safe_write_names.h"

#include <unistd.h>

#include <ctime>
#include <random>
#include <string_view>

#include "platform/safe_write.h"

namespace {

constexpr std::string_view kTempPrefix = ".zecholin-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kTempRandomChars = 6;

bool IsTempRandom(std::string_view chars) {
    if (chars.size() != static_cast<std::size_t>(kTempRandomChars)) {
        return false;
    }
    for (const char c : chars) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

} // namespace

// A fresh temporary name: the prefix, random letters and digits, the suffix.
std::string RandomSafeWriteTempName() {
    static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static std::mt19937 random(static_cast<unsigned>(std::random_device{}()) ^
                               static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr)));
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
    std::string name(kTempPrefix);
    for (int i = 0; i < kTempRandomChars; ++i) {
        name += kChars[pick(random)];
    }
    return name += kTempSuffix;
}

bool IsSafeWriteTempName(std::string_view name) {
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix) {
        return false;
    }
    name.remove_prefix(kTempPrefix.size());
    if (name.size() < static_cast<std::size_t>(kTempRandomChars) ||
        !IsTempRandom(name.substr(0, static_cast<std::size_t>(kTempRandomChars)))) {
        return false;
    }
    const std::string_view rest = name.substr(static_cast<std::size_t>(kTempRandomChars));
    // ".tmp" is this function's own; a bare name and ".pdf.part" are left by killed session saves
    // and PDF jobs that wrote their temporary file directly.
    return rest == kTempSuffix || rest.empty() || rest == ".pdf.part";
}
