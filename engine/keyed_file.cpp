#include "engine/keyed_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/byte_search.h"
#include "engine/stream_lock.h"

namespace {

// One piece is what a text-mode fgets with an 81-byte buffer returns: at most 80 characters,
// the line feed included when it fits.
constexpr int kPieceChars = 80;
constexpr int kSlotBytes = kPieceChars + 1;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the next piece into buf and NUL-terminates it. CR LF is taken as one line feed (the
// files come from Windows, where text mode does the same), so the CR never becomes part of a
// value, also when it would fall on the 80-character boundary. A lone CR (files from old Mac
// editors) ends a line too.
// Returns the number of characters read; 0 means nothing could be read.
// The caller holds the stream's lock (LockStream), so that characters are read without taking
// it for each one.
int ReadPiece(FILE* stream, char (&buf)[kSlotBytes]) {
    int n = 0;
    while (n < kPieceChars) {
        int c = GetLockedChar(stream);
        if (c == EOF) {
            break;
        }
        if (c == '\r') {
            const int next = GetLockedChar(stream);
            if (next != '\n' && next != EOF) {
                std::ungetc(next, stream);
            }
            c = '\n';
        }
        buf[n++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    buf[n] = '\0';
    return n;
}

// The same piece from bytes in memory, starting at `pos`, which moves past it.
int ReadPiece(std::string_view text, std::size_t& pos, char (&buf)[kSlotBytes]) {
    int n = 0;
    while (n < kPieceChars && pos < text.size()) {
        char c = text[pos++];
        if (c == '\r') {
            c = '\n';
            if (pos < text.size() && text[pos] == '\n') {
                ++pos;
            }
        }
        buf[n++] = c;
        if (c == '\n') {
            break;
        }
    }
    buf[n] = '\0';
    return n;
}

// Calls visit(start) for every piece that begins with `prefix`, in file order, until it returns
// false. A piece begins at the start of a line and every 80 characters after it within the line (a
// CR LF is the line's end, never one of its characters, and no prefix holds a CR or LF here).
// Searching the bytes for the prefix and checking where each match lies is far faster than cutting
// every line into pieces.
template <class Visit> void VisitKeyPieces(std::string_view text, std::string_view key, Visit visit) {
    std::size_t lineStart = 0;
    std::size_t scanned = 0; // the last line feed before `scanned` gave lineStart
    // FindBytes (memmem) scans far faster than a byte loop; a 100 MB file is searched fifteen times.
    const auto find = [text, key](std::size_t from) -> std::size_t {
        if (from >= text.size()) {
            return std::string_view::npos;
        }
        const char* hit = FindBytes(text.data() + from, text.size() - from, key.data(), key.size());
        return hit == nullptr ? std::string_view::npos : static_cast<std::size_t>(hit - text.data());
    };
    for (std::size_t p = find(0); p != std::string_view::npos; p = find(p + 1)) {
        // A line ends with LF, CR LF or a lone CR: the later of the last LF and the last CR.
        for (const char end : {'\n', '\r'}) {
            if (const char* feed = FindLastByte(text.data() + scanned, end, p - scanned)) {
                lineStart = std::max(lineStart, static_cast<std::size_t>(feed - text.data()) + 1);
            }
        }
        scanned = p;
        if ((p - lineStart) % kPieceChars == 0 && !visit(p)) {
            return;
        }
    }
}

// Start of the first piece that begins with `key`, or npos.
std::size_t FindKeyPiece(std::string_view text, std::string_view key) {
    std::size_t found = std::string_view::npos;
    VisitKeyPieces(text, key, [&found](std::size_t p) {
        found = p;
        return false;
    });
    return found;
}

bool SearchableKey(std::string_view key) {
    return !key.empty() && key.size() <= static_cast<std::size_t>(kPieceChars) &&
           key.find_first_of("\r\n") == std::string_view::npos;
}

// Leading white space and an optional sign, as both number forms begin.
const char* SkipBlanksAndSign(const char* s, bool& negative) {
    while (IsSpace(*s)) {
        ++s;
    }
    negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    return s;
}

// Leading white space, optional sign, decimal digits up to the first other character; no
// digits give 0. Like the original there is no overflow check: the digits wrap modulo 2^32
// instead of running into undefined behaviour.
int32_t ParseInt(const char* s) {
    bool negative = false;
    s = SkipBlanksAndSign(s, negative);
    uint32_t value = 0;
    while (*s >= '0' && *s <= '9') {
        value = value * 10u + static_cast<uint32_t>(*s - '0');
        ++s;
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<int32_t>(value);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The one form a real has in the files: leading white space, an optional sign, decimal digits
// with an optional decimal point, and an optional exponent (e or E, optional sign, digits). The
// number ends at the first character that does not fit, and no digits give 0; hexadecimal
// numbers and the words inf and nan are no numbers here. Always the decimal point, whatever
// locale the program runs under, and nothing is allocated. Values beyond the range of a double
// become infinity (too large) or zero (too small), with their sign.
double ParseDouble(const char* s) {
    bool negative = false;
    s = SkipBlanksAndSign(s, negative);
    const char* const start = s;
    // Power of ten just above the digits' value (100 for "42", 1 for "0.5", 0.1 for "0.05"),
    // which tells a too large value from a too small one.
    long scale = 0;
    bool significant = false;
    int digits = 0;
    for (; IsDigit(*s); ++s, ++digits) {
        significant = significant || *s != '0';
        scale += significant ? 1 : 0;
    }
    if (*s == '.') {
        for (++s; IsDigit(*s); ++s, ++digits) {
            significant = significant || *s != '0';
            scale -= significant ? 0 : 1;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    const char* end = s;
    long exponent = 0;
    if (*s == 'e' || *s == 'E') {
        const char* p = s + 1;
        const bool negativeExponent = *p == '-';
        if (*p == '+' || *p == '-') {
            ++p;
        }
        if (IsDigit(*p)) {
            for (; IsDigit(*p); ++p) {
                // Far beyond any double either way; saturating keeps the sum below exact.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (*p - '0');
                }
            }
            end = p;
            exponent = negativeExponent ? -exponent : exponent;
        }
    }
    double value = 0.0;
    if (std::from_chars(start, end, value).ec == std::errc::result_out_of_range) {
        value = scale + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// Writes bytes as a Windows text-mode stream does: every line feed becomes CR LF.
void PutText(FILE* stream, const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            std::fputc('\r', stream);
        }
        std::fputc(static_cast<unsigned char>(text[i]), stream);
    }
}

void PutLineBreak(FILE* stream) {
    PutText(stream, "\n", 1);
}

bool IsEmptyOrComment(const char* piece) {
    return piece[0] == '\n' || piece[0] == '#';
}

void StoreValue(void* values, int k, char type, const char* piece) {
    auto* block = static_cast<unsigned char*>(values);
    switch (type) {
    case 'd': {
        const double value = ParseDouble(piece);
        std::memcpy(block + sizeof(double) * static_cast<size_t>(k), &value, sizeof value);
        break;
    }
    case 'i': {
        const int32_t value = ParseInt(piece);
        std::memcpy(block + sizeof(int32_t) * static_cast<size_t>(k), &value, sizeof value);
        break;
    }
    case 's': {
        char* slot =
            reinterpret_cast<char*>(block + static_cast<size_t>(kSlotBytes) * static_cast<size_t>(k));
        size_t length = 0;
        while (length < static_cast<size_t>(kPieceChars) && piece[length] != '\0' && piece[length] != '\n') {
            slot[length] = piece[length];
            ++length;
        }
        slot[length] = '\0';
        break;
    }
    default:
        break; // unknown type: the line counts but nothing is stored
    }
}

void WriteValue(FILE* stream, const void* values, int k, int count, char type) {
    const auto* block = static_cast<const unsigned char*>(values);
    char text[64];
    switch (type) {
    case 'd': {
        double value;
        std::memcpy(&value, block + sizeof(double) * static_cast<size_t>(k), sizeof value);
        // Same text as "%le" in the C locale (one digit, six decimals, exponent of two or more
        // digits), independent of the program's LC_NUMERIC.
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
        PutLineBreak(stream);
        PutText(stream, text, static_cast<size_t>(result.ptr - text));
        break;
    }
    case 'i': {
        int32_t value;
        std::memcpy(&value, block + sizeof(int32_t) * static_cast<size_t>(k), sizeof value);
        const auto result = std::to_chars(text, text + sizeof text, value);
        PutLineBreak(stream);
        PutText(stream, text, static_cast<size_t>(result.ptr - text));
        break;
    }
    case 's': {
        const char* slot =
            reinterpret_cast<const char*>(block + static_cast<size_t>(kSlotBytes) * static_cast<size_t>(k));
        // A lone text is written whole; in a block of slots no text may run past its slot.
        const size_t length = count == 1 ? std::strlen(slot) : strnlen(slot, kSlotBytes);
        PutLineBreak(stream);
        PutText(stream, slot, length);
        break;
    }
    default:
        break;
    }
}

int ReadLocked(FILE* stream, void* values, const char* key, int count, char type) {
    const size_t keyLength = std::strlen(key);
    char piece[kSlotBytes];
    for (;;) {
        if (std::feof(stream)) {
            return 0;
        }
        const int length = ReadPiece(stream, piece);
        if (length == 0) {
            return 0;
        }
        if (keyLength <= static_cast<size_t>(length) && std::memcmp(piece, key, keyLength) == 0) {
            break;
        }
    }
    if (count <= 0) {
        return 1;
    }
    if (values == nullptr) {
        return 0;
    }
    int k = 0;
    while (k < count) {
        if (ReadPiece(stream, piece) == 0) {
            return 0;
        }
        if (IsEmptyOrComment(piece)) {
            continue;
        }
        StoreValue(values, k, type, piece);
        ++k;
    }
    return 1;
}

} // namespace

int ReadKeyValues(FILE* stream, void* values, const char* key, int count, char type) {
    if (stream == nullptr || key == nullptr) {
        return 0;
    }
    std::rewind(stream);
    LockStream(stream);
    const int result = ReadLocked(stream, values, key, count, type);
    UnlockStream(stream);
    return result;
}

int ReadKeyValues(std::string_view text, void* values, const char* key, int count, char type,
                  std::size_t* end) {
    if (key == nullptr) {
        return 0;
    }
    const std::string_view keyText(key);
    std::size_t pos = 0;
    char piece[kSlotBytes];
    if (SearchableKey(keyText)) {
        pos = FindKeyPiece(text, keyText);
        if (pos == std::string_view::npos) {
            return 0;
        }
        ReadPiece(text, pos, piece);
    } else {
        for (;;) {
            const int length = ReadPiece(text, pos, piece);
            if (length == 0) {
                return 0;
            }
            if (keyText.size() <= static_cast<size_t>(length) &&
                std::memcmp(piece, keyText.data(), keyText.size()) == 0) {
                break;
            }
        }
    }
    if (end != nullptr) {
        *end = pos;
    }
    if (count <= 0) {
        return 1;
    }
    if (values == nullptr) {
        return 0;
    }
    int k = 0;
    while (k < count) {
        if (ReadPiece(text, pos, piece) == 0) {
            return 0;
        }
        if (IsEmptyOrComment(piece)) {
            continue;
        }
        StoreValue(values, k, type, piece);
        ++k;
    }
    if (end != nullptr) {
        *end = pos;
    }
    return 1;
}

void ForEachKeyPiece(std::string_view text, std::string_view prefix,
                     const std::function<bool(std::size_t)>& visit) {
    if (SearchableKey(prefix)) {
        VisitKeyPieces(text, prefix, visit);
    }
}

std::string_view NextKeyedPiece(std::string_view text, std::size_t& pos) {
    char piece[kSlotBytes];
    const std::size_t start = pos;
    ReadPiece(text, pos, piece);
    return text.substr(start, pos - start);
}

int WriteKeyValues(FILE* stream, const void* values, const char* key, int count, char type, int append) {
    if (stream == nullptr) {
        return 0;
    }
    if (append != 0) {
        std::fseek(stream, 0, SEEK_END);
    } else {
        std::rewind(stream);
    }
    PutLineBreak(stream);
    if (key != nullptr) {
        PutText(stream, key, std::strlen(key));
    }
    if (values != nullptr) {
        for (int k = 0; k < count; ++k) {
            WriteValue(stream, values, k, count, type);
        }
    }
    PutLineBreak(stream);
    return 1;
}
