#pragma once

// Conversion between the window's Unicode texts (UTF-8) and the single-byte Windows-1252
// bytes of the data files, so that files stay byte-compatible with those written on Windows.

#include <string>
#include <string_view>

// Every character that Windows-1252 cannot hold, and every malformed UTF-8 sequence,
// becomes "?". The five byte values that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same number, as Windows does, so
// that such bytes survive a read and write unchanged.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

// Whether Windows-1252 holds the character (the session file can store it as itself).
bool IsCp1252Character(char32_t codePoint);
