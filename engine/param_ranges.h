#pragma once

#include <cstdint>
#include <optional>
#include <span>

class Cbac;

// The plausible range of one group of values of a parameter-file entry: values `First` to `Last`
// (counted from 0 in file order) of `Key` must lie within `Min` to `Max`, both included, in the
// unit the file writes them in. A parameter file with any value outside is not used at all.
struct ParamRange {
    const char* Key; // the bracketed key as it stands in the file, "[rDel60]"
    int First;
    int Last;
    double Min;
    double Max;
};

// The first value of a parameter file found outside its range.
struct ParamRangeFault {
    const char* Key = ""; // bracketed key
    int Index = 0;        // which value of the entry, from 0 in file order
    double Value = 0;     // as the file gives it (for [w16Tabs] the 16-bit value in effect)
    double Min = 0;
    double Max = 0;
};

// Every range, in the order of the file's keys. [iBacMode] has none: it is a switch (0 volume,
// anything else mass), not a quantity. [rBloodWater] is not a file entry but is held to its range
// all the same.
std::span<const ParamRange> ParamRanges();

// The first parameter of `bac` outside its range, in the order of ParamRanges(); empty when all
// are plausible. NaN is outside every range.
std::optional<ParamRangeFault> FindParamRangeFault(const Cbac& bac);
