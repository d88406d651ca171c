/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode code points. Reading maps each
 * byte to a code point and encodes it; writing decodes and checks each UTF-8 sequence, then looks
 * for its byte. One table serves both directions, which keeps them inverse for the bytes 0x80 to
 * 0x9F.
 */
#include "session/cp1252.h"

#include <array>
#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

char32_t ByteToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// Returns the byte for a code point, or '?' when Windows-1252 has none.
char CodePointToByte(char32_t cp) {
    // Code points 0x80 to 0x9F are left to the table search: U+0081 is found there and keeps its
    // byte, U+0080 is not and becomes '?'. The euro sign, U+20AC, is at index 0 and gives 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Three bytes are enough here, since no code point from ByteToCodePoint lies above 0xFFFF. U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (char c : cp1252) {
        AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length; a smaller result is an overlong form and
        // is rejected below.
        char32_t minimum = 0;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead byte that no valid sequence uses.
            out += '?';
            ++i;
            continue;
        }
        int taken = 1;
        // Stops at the first byte that is no continuation, so the character after a cut sequence
        // is kept: E2 82 41 gives "?A".
        while (taken < length && i + taken < n &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        // One '?' stands for all bytes taken, whether the sequence is cut short, overlong, beyond
        // Unicode or a surrogate.
        if (taken < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += '?';
            continue;
        }
        out += CodePointToByte(cp);
    }
    return out;
}

bool IsCp1252Character(char32_t codePoint) {
    // A real question mark is tested first, because '?' from CodePointToByte otherwise means that
    // there is no byte.
    return codePoint == U'?' || CodePointToByte(codePoint) != '?';
}
