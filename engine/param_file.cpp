#include "engine/bac.h"
#include "engine/file_bytes.h"
#include "engine/keyed_file.h"
#include "engine/param_ranges.h"

#include <algorithm>
#include <iterator>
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

// The fields a parameter file can change, kept to put back when the file is refused.
struct ParamSnapshot {
    int32_t bacMode;
    uint16_t tabs[4];
    double specGrav[2], del60[3], wr[6], tbwCoeff[8], wrDeltaTbw[2], resorpDef[3];
};

ParamSnapshot Take(const Cbac& bac) {
    ParamSnapshot s{};
    s.bacMode = bac.iBacMode;
    std::copy(std::begin(bac.w16Tabs), std::end(bac.w16Tabs), s.tabs);
    std::copy(std::begin(bac.rSpecGrav), std::end(bac.rSpecGrav), s.specGrav);
    std::copy(std::begin(bac.rDel60), std::end(bac.rDel60), s.del60);
    std::copy(std::begin(bac.rWr), std::end(bac.rWr), s.wr);
    std::copy(std::begin(bac.rTBWCoeff), std::end(bac.rTBWCoeff), s.tbwCoeff);
    std::copy(std::begin(bac.rWrDeltaTBW), std::end(bac.rWrDeltaTBW), s.wrDeltaTbw);
    std::copy(std::begin(bac.rResorpDef), std::end(bac.rResorpDef), s.resorpDef);
    return s;
}

void Restore(Cbac& bac, const ParamSnapshot& s) {
    bac.iBacMode = s.bacMode;
    std::copy(std::begin(s.tabs), std::end(s.tabs), bac.w16Tabs);
    std::copy(std::begin(s.specGrav), std::end(s.specGrav), bac.rSpecGrav);
    std::copy(std::begin(s.del60), std::end(s.del60), bac.rDel60);
    std::copy(std::begin(s.wr), std::end(s.wr), bac.rWr);
    std::copy(std::begin(s.tbwCoeff), std::end(s.tbwCoeff), bac.rTBWCoeff);
    std::copy(std::begin(s.wrDeltaTbw), std::end(s.wrDeltaTbw), bac.rWrDeltaTBW);
    std::copy(std::begin(s.resorpDef), std::end(s.resorpDef), bac.rResorpDef);
}

} // namespace

int32_t Cbac::ReadParamFile(const char* fileName, ParamRangeFault* fault) {
    // Read once into memory and searched there; a FIFO, device or folder counts as no file.
    FileBytes bytes;
    if (!ReadRegularFile(fileName, bytes)) {
        return 1;
    }
    const ParamSnapshot before = Take(*this);
    const std::string_view file = bytes.view();
    TakeEntry<int32_t>(file, "[iBacMode]", 'i', &iBacMode, 1);
    TakeEntry<int32_t>(file, "[w16Tabs]", 'i', w16Tabs, 4); // low 16 bits of each
    TakeEntry<double>(file, "[rSpecGrav]", 'd', rSpecGrav, 2);
    TakeEntry<double>(file, "[rDel60]", 'd', rDel60, 3);
    TakeEntry<double>(file, "[rWr]", 'd', rWr, 6);
    TakeEntry<double>(file, "[rTBWCoeff]", 'd', rTBWCoeff, 8);
    TakeEntry<double>(file, "[rWrDeltaTBW%]", 'd', rWrDeltaTBW, 2);
    double deficitPercent[16] = {};
    if (ReadKeyValues(file, deficitPercent, "[rResorpDef%]", 3, 'd') == 1) {
        for (int k = 0; k < 3; ++k) {
            rResorpDef[k] = deficitPercent[k] / 100.0;
        }
    }
    if (const auto found = FindParamRangeFault(*this)) {
        Restore(*this, before);
        if (fault != nullptr) {
            *fault = *found;
        }
        return 2;
    }
    return 0;
}
