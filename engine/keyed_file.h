#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string_view>

// Keyed text files: an entry is a bracketed key line ("[rWr]") followed by one value per line,
// all of one type. Both data files of the program (parameter file, session file) use this format.
//
// Type codes and the value block behind `values`:
//   'd'  count doubles, written "%le", read like strtod with the decimal point (never the comma)
//   'i'  count 32-bit signed integers, written "%ld", read as optional sign and decimal digits
//   's'  count slots of 81 bytes (80 characters and the NUL); a single text value is just a
//        NUL-terminated text, written whatever its length
//
// The files are single-byte text with CR LF line ends; reading accepts CR LF and a lone LF. Lines are read in
// pieces of at most 80 characters, so a longer line counts as several lines. The functions work on bytes:
// Windows-1252 text passes through unchanged.

// Rewinds `stream`, finds the first line that begins with `key` and converts the next `count` lines
// that are neither empty nor comments ("#...") into `values`.
// Returns 1 when the key was found and `count` values were read (also for count <= 0), 0 when the
// stream is null, the key is missing or the file ended early (values read until then are stored).
// A null key gives 0; so does a null block when values are wanted.
int ReadKeyValues(FILE* stream, void* values, const char* key, int count, char type);

// The same on a file's bytes held in memory, by exactly the same rules (the readers of the
// program read each file once and search it in memory). When `end` is given and the key was
// found, it receives the offset just past the last piece read.
int ReadKeyValues(std::string_view text, void* values, const char* key, int count, char type,
                  std::size_t* end = nullptr);

// Calls `visit` with the start of every piece of `text` that begins with `prefix` (the pieces
// ReadKeyValues takes for key lines), in file order, until it returns false; a prefix with a line
// end in it or longer than a piece is never found.
void ForEachKeyPiece(std::string_view text, std::string_view prefix,
                     const std::function<bool(std::size_t)>& visit);

// The piece (at most 80 characters, with its line end when that fits) that starts at `pos` in
// `text`, raw: empty lines and comments are pieces too. `pos` moves past it; an empty result
// means the end of the text.
std::string_view NextKeyedPiece(std::string_view text, std::size_t& pos);

// Writes one entry: an empty line, the key line and one line per value. `append` non-zero writes at
// the end of the stream, zero at its start (nothing is truncated). Returns 0 for a null stream,
// 1 otherwise; write errors are not detected. Every line feed written, also one inside a text,
// becomes CR LF.
int WriteKeyValues(FILE* stream, const void* values, const char* key, int count, char type, int append);
