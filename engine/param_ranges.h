#pragma once

#include <cstdint>
#include <optional>
#include <span>

class Cbac;

// The plausible range of one group of values of a parameter-file entry: values `first` to `last`
// (counted from 0 in file order) of `key` must lie within `min` to `max`, both included, in the
// unit the file writes them in. A parameter file with any value outside is not used at all.
struct ParamRange {
    const char* key; // the bracketed key as it stands in the file, "[rDel60]"
    int first;
    int last;
    double min;
    double max;
};

// The first value of a parameter file found outside its range.
struct ParamRangeFault {
    const char* key = ""; // bracketed key
    int index = 0;        // which value of the entry, from 0 in file order
    double value = 0;     // as the file gives it (for [w16Tabs] the 16-bit value in effect)
    double min = 0;
    double max = 0;
};

// Every range, in the order of the file's keys. [iBacMode] has none: it is a switch (0 volume,
// anything else mass), not a quantity. [rBloodWater] is not a file entry but is held to its range
// all the same.
std::span<const ParamRange> ParamRanges();

// The first parameter of `bac` outside its range, in the order of ParamRanges(); empty when all
// are plausible. NaN is outside every range.
std::optional<ParamRangeFault> FindParamRangeFault(const Cbac& bac);
