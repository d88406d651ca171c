#include "engine/bac.h"
#include "engine/file_bytes.h"
#include "engine/keyed_file.h"

#include <string>
#include <string_view>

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
    // Read once into memory and searched there; a FIFO, device or folder counts as no file.
    FileBytes bytes;
    if (!ReadRegularFile(fileName, bytes)) {
        return 1;
    }
    const std::string_view file = bytes.view();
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
    return 0;
}
