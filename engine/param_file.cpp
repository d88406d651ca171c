#include "engine/bac.h"
#include "engine/keyed_file.h"

#include <cstdio>

namespace {

// Takes the entry `key` of `count` values (at most 16) into `target`, each converted from the type
// `Read` the reader stores; an entry that is missing or ends early changes nothing.
template <typename Read, typename Target>
void TakeEntry(FILE* file, const char* key, char type, Target* target, int count) {
    Read scratch[16] = {};
    if (ReadKeyValues(file, scratch, key, count, type) == 1) {
        for (int i = 0; i < count; ++i) {
            target[i] = static_cast<Target>(scratch[i]);
        }
    }
}

} // namespace

int32_t Cbac::ReadParamFile(const char* fileName) {
    FILE* file = OpenKeyedFile(fileName);
    if (file == nullptr) {
        return 1;
    }
    TakeEntry<int32_t>(file, "[iBacMode]", 'i', &iBacMode, 1);
    TakeEntry<int32_t>(file, "[w16Tabs]", 'i', w16Tabs, 4); // low 16 bits of each
    TakeEntry<double>(file, "[rSpecGrav]", 'd', rSpecGrav, 2);
    TakeEntry<double>(file, "[rDel60]", 'd', rDel60, 3);
    TakeEntry<double>(file, "[rWr]", 'd', rWr, 6);
    TakeEntry<double>(file, "[rTBWCoeff]", 'd', rTBWCoeff, 8);
    TakeEntry<double>(file, "[rWrDeltaTBW%]", 'd', rWrDeltaTBW, 2);
    std::fclose(file);
    return 0;
}
