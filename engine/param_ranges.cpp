#include "engine/param_ranges.h"

#include <array>
#include <string_view>

#include "engine/bac.h"

namespace {

// Wide enough for every published value and every default, narrow enough that no curve, label or
// back-calculation turns into nonsense: factors as in Widmark's and Watson's tables, elimination
// 0.05 to 0.35 per mille per hour, densities of ethanol around 0.79.
constexpr std::array<ParamRange, 15> kRanges = {{
    {"[w16Tabs]", 0, 3, 0.0, 360.0}, // uptake delay, minutes
    {"[rSpecGrav]", 0, 1, 0.7, 0.9}, // g of ethanol per ml (g/l and g/kg basis)
    {"[rDel60]", 0, 2, 0.5, 3.5},    // 0.1 per mille per hour
    {"[rWr]", 0, 5, kMinWidmarkFactor, kMaxWidmarkFactor},
    {"[rTBWCoeff]", 0, 0, -20.0, 20.0}, // male: litres
    {"[rTBWCoeff]", 1, 1, 0.0, 0.5},    // male: litres per year of age
    {"[rTBWCoeff]", 2, 2, 0.0, 30.0},   // male: litres per metre
    {"[rTBWCoeff]", 3, 3, 0.0, 1.0},    // male: litres per kg
    {"[rTBWCoeff]", 4, 4, -20.0, 20.0}, // female: litres
    {"[rTBWCoeff]", 5, 5, 0.0, 0.5},    // female: litres per year of age
    {"[rTBWCoeff]", 6, 6, 0.0, 30.0},   // female: litres per metre
    {"[rTBWCoeff]", 7, 7, 0.0, 1.0},    // female: litres per kg
    {"[rWrDeltaTBW%]", 0, 1, 0.0, 0.3}, // relative half-width of the factor band
    {"[rResorpDef%]", 0, 2, 0.0, 50.0}, // percent of the ethanol drunk
    {"[rBloodWater]", 0, 0, 0.7, 0.9},  // water fraction of blood
}};

// The values of `key` as the file would write them.
double FileValue(const Cbac& bac, std::string_view key, int index) {
    if (key == "[w16Tabs]") {
        return bac.w16Tabs[index];
    }
    if (key == "[rSpecGrav]") {
        return bac.rSpecGrav[index];
    }
    if (key == "[rDel60]") {
        return bac.rDel60[index];
    }
    if (key == "[rWr]") {
        return bac.rWr[index];
    }
    if (key == "[rTBWCoeff]") {
        return bac.rTBWCoeff[index];
    }
    if (key == "[rWrDeltaTBW%]") {
        return bac.rWrDeltaTBW[index];
    }
    if (key == "[rResorpDef%]") {
        return bac.rResorpDef[index] * 100.0;
    }
    return bac.rBloodWater;
}

} // namespace

std::span<const ParamRange> ParamRanges() {
    return kRanges;
}

std::span<const ParamCurveOrder> ParamCurveOrders() {
    static constexpr std::array<ParamCurveOrder, 4> kOrders = {{
        {"[rDel60]", 0},
        {"[rWr]", 0},
        {"[rWr]", 3},
        {"[rResorpDef%]", 0},
    }};
    return kOrders;
}

std::optional<ParamRangeFault> FindParamRangeFault(const Cbac& bac) {
    for (const ParamRange& range : ParamRanges()) {
        for (int i = range.first; i <= range.last; ++i) {
            const double value = FileValue(bac, range.key, i);
            if (!(value >= range.min && value <= range.max)) {
                return ParamRangeFault{range.key, i, value, range.min, range.max};
            }
        }
    }
    for (const ParamCurveOrder& order : ParamCurveOrders()) {
        const std::array<double, 3> curves = {FileValue(bac, order.key, order.first),
                                              FileValue(bac, order.key, order.first + 1),
                                              FileValue(bac, order.key, order.first + 2)};
        if (curves[0] > curves[1] || curves[1] > curves[2]) {
            ParamRangeFault fault{order.key, order.first, curves[0], 0, 0};
            fault.kind = ParamFaultKind::Order;
            fault.curves = curves;
            return fault;
        }
    }
    return std::nullopt;
}
