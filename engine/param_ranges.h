#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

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

// Why a parameter file is not used.
enum class ParamFaultKind {
    Range,        // a value outside its range
    DecimalComma, // a number written with a decimal comma, which the file's reader would cut off
    Order,        // the three curves' values of one entry out of order
};

// The first value of a parameter file found outside its range (or, by `kind`, the other faults).
struct ParamRangeFault {
    ParamRangeFault() = default;
    ParamRangeFault(const char* key_, int index_, double value_, double min_, double max_)
        : key(key_), index(index_), value(value_), min(min_), max(max_) {}
    const char* key = ""; // bracketed key
    int index = 0;        // which value of the entry, from 0 in file order (Order: the first of the three)
    double value = 0;     // as the file gives it (for [w16Tabs] the 16-bit value in effect)
    double min = 0;
    double max = 0;
    ParamFaultKind kind = ParamFaultKind::Range;
    std::string text;               // the value line as written ("nan", "1,5"); empty when not from the file
    std::array<double, 3> curves{}; // Order: the three values in effect, upper / middle / lower curve
};

// The entries with one value per curve (upper, middle, lower) whose values must not fall: the
// upper curve is the worst case, so it takes the slowest elimination, the smallest Widmark factor
// and the smallest resorption deficit. `first` is the upper curve's value ([rWr]: 0 men, 3 women).
struct ParamCurveOrder {
    const char* key;
    int first;
};
std::span<const ParamCurveOrder> ParamCurveOrders();

// Every range, in the order of the file's keys. [iBacMode] has none: it is a switch (0 volume,
// anything else mass), not a quantity. [rBloodWater] is not a file entry but is held to its range
// all the same.
std::span<const ParamRange> ParamRanges();

// The first parameter of `bac` outside its range, in the order of ParamRanges(), then the first
// entry whose curves are out of order (ParamCurveOrders()); empty when all are plausible. NaN is
// outside every range.
std::optional<ParamRangeFault> FindParamRangeFault(const Cbac& bac);
