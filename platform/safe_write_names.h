#pragma once

// The temporary names of the safe write, shared by its POSIX and its Windows side:
// ".zecholin-" + six random letters or digits + ".tmp".

#include <string>

// A fresh temporary name.
std::string RandomSafeWriteTempName();
