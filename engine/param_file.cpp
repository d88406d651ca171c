#include "engine/bac.h"
#include "engine/file_bytes.h"
#include "engine/keyed_file.h"

#include <string_view>

namespace {

// Takes the entry `key` of `count` values (at most 16) into `target`, each converted from the type
// `Read` the reader stores; an entry that is missing or ends early changes nothing.
template <typename Read, typename Target>
void TakeEntry(std::string_view file, const char* key, char type, Target* target, int count) {
    Read scratch[16] = {};
    if (ReadKeyValues(file, scratch, key, count, type) == 1) {
        for (int i = 0; i < count; ++i) {
            target[i] = static_cast<Target>(scratch[i]);
        }
    }
}

} // namespace

int32_t Cbac::ReadParamFile(const char* fileName) {
    // Read once into memory and searched there; a FIFO, device or folder counts as no file.
    FileBytes bytes;
    if (!ReadRegularFile(fileName, bytes)) {
        return 1;
    }
    const std::string_view file = bytes.view();
    TakeEntry<int32_t>(file, "[iBacMode]", 'i', &iBacMode, 1);
    TakeEntry<int32_t>(file, "[w16Tabs]", 'i', w16Tabs, 4); // low 16 bits of each
    TakeEntry<double>(file, "[rSpecGrav]", 'd', rSpecGrav, 2);
    TakeEntry<double>(file, "[rDel60]", 'd', rDel60, 3);
    TakeEntry<double>(file, "[rWr]", 'd', rWr, 6);
    TakeEntry<double>(file, "[rTBWCoeff]", 'd', rTBWCoeff, 8);
    TakeEntry<double>(file, "[rWrDeltaTBW%]", 'd', rWrDeltaTBW, 2);
    return 0;
}
