#include "engine/bac.h"
#include "engine/keyed_file.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

// The scratch block a key is read into before it is taken over: the longest entry holds eight
// doubles (or up to sixteen integers).
union Scratch {
    double reals[8];
    int32_t integers[16];
};

} // namespace

int32_t Cbac::ReadParamFile(const char* fileName) {
    if (fileName == nullptr) {
        return 1;
    }
    FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) {
        return 1;
    }
    // A directory opens for reading too, but holds no parameters: it counts as no file.
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return 1;
    }
    Scratch scratch{};
    if (ReadKeyValues(file, scratch.integers, "[iBacMode]", 1, 'i') == 1) {
        iBacMode = scratch.integers[0];
    }
    if (ReadKeyValues(file, scratch.integers, "[w16Tabs]", 4, 'i') == 1) {
        for (int i = 0; i < 4; ++i) {
            w16Tabs[i] = static_cast<uint16_t>(scratch.integers[i]); // low 16 bits
        }
    }
    if (ReadKeyValues(file, scratch.reals, "[rSpecGrav]", 2, 'd') == 1) {
        for (int i = 0; i < 2; ++i) {
            rSpecGrav[i] = scratch.reals[i];
        }
    }
    if (ReadKeyValues(file, scratch.reals, "[rDel60]", 3, 'd') == 1) {
        for (int i = 0; i < 3; ++i) {
            rDel60[i] = scratch.reals[i];
        }
    }
    if (ReadKeyValues(file, scratch.reals, "[rWr]", 6, 'd') == 1) {
        for (int i = 0; i < 6; ++i) {
            rWr[i] = scratch.reals[i];
        }
    }
    if (ReadKeyValues(file, scratch.reals, "[rTBWCoeff]", 8, 'd') == 1) {
        for (int i = 0; i < 8; ++i) {
            rTBWCoeff[i] = scratch.reals[i];
        }
    }
    if (ReadKeyValues(file, scratch.reals, "[rWrDeltaTBW%]", 2, 'd') == 1) {
        for (int i = 0; i < 2; ++i) {
            rWrDeltaTBW[i] = scratch.reals[i];
        }
    }
    std::fclose(file);
    return 0;
}
