#include "engine/bac.h"
#include "engine/file_bytes.h"
#include "engine/keyed_file.h"
#include "engine/param_ranges.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// The entries read as numbers with a point, and how many values each has.
constexpr std::pair<const char*, int> kNumberEntries[] = {
    {"[iBacMode]", 1}, {"[w16Tabs]", 4},   {"[rSpecGrav]", 2},    {"[rDel60]", 3},
    {"[rWr]", 6},      {"[rTBWCoeff]", 8}, {"[rWrDeltaTBW%]", 2}, {"[rResorpDef%]", 3},
};

// Value `index` of `key` as the file writes it, without blanks around; empty when the file lacks it.
std::string ValueText(std::string_view file, const char* key, int index) {
    char slots[8][81] = {};
    if (index < 0 || index >= 8 || ReadKeyValues(file, slots, key, index + 1, 's') != 1) {
        return {};
    }
    std::string_view text(slots[index]);
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

// A number written with a decimal comma ("1,5") would be read as the digits before it (1) without a
// word; such a file is refused, naming the value as written.
std::optional<ParamRangeFault> FindDecimalComma(std::string_view file) {
    for (const auto& [key, count] : kNumberEntries) {
        for (int i = 0; i < count; ++i) {
            std::string text = ValueText(file, key, i);
            if (text.find(',') != std::string::npos) {
                ParamRangeFault fault{key, i, 0, 0, 0};
                fault.kind = ParamFaultKind::DecimalComma;
                fault.text = std::move(text);
                return fault;
            }
        }
    }
    return std::nullopt;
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
    std::optional<ParamRangeFault> found = FindDecimalComma(file);
    if (!found && (found = FindParamRangeFault(*this))) {
        found->text = ValueText(file, found->key, found->index);
    }
    if (found) {
        Restore(*this, before);
        if (fault != nullptr) {
            *fault = *found;
        }
        return 2;
    }
    return 0;
}
