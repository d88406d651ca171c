#include "engine/sample_band.h"

#include <cmath>

#include "engine/bac.h"
#include "engine/limit_times.h"

namespace {

// Per mille to hundredths, half away from zero, for band values inside 0..kLargestBandValue.
int RoundedHundredths(double perMille) {
    return static_cast<int>(std::floor(perMille * 100.0 + 0.5));
}

} // namespace

int SampleMinutesSinceStart(int startClock, const BackCalcInput& input) {
    return MinutesForward(startClock, input.incident) + MinutesForward(input.incident, input.sample);
}

double ConcentrationOnBasis(const Cbac& bac, int curve, double minutes, ConcentrationBasis basis) {
    const bool perKilogram = basis == ConcentrationBasis::PerKilogram;
    if (perKilogram == (bac.iBacMode != 0) || curve < 0 || curve > 2)
        return ConcentrationAt(bac, curve, minutes);
    if (!(minutes > 0.0) || bac.w16Delay == 0)
        return 0.0;
    // The same two pieces on the other basis: the uptake (less the resorption deficit) scales with
    // the ethanol's mass factor, the elimination (rDel60, 0.1 per mille per hour) does not.
    const double gravity = bac.rSpecGrav[perKilogram ? 1 : 0];
    const double widmark = bac.CurveFactor(curve);
    const double taken =
        bac.rAlcVol * (1.0 - bac.rResorpDef[curve]) * gravity / (widmark * bac.CurveMass(curve));
    const double delay = bac.w16Delay;
    const double value = taken * std::min(minutes, delay) / delay - bac.rDel60[curve] * minutes / 600.0;
    return value > 0.0 ? value : 0.0;
}

SampleBand BandAtSample(const Cbac& bac, int minutesSinceStart, int measured, ConcentrationBasis basis) {
    return BandBetween(ConcentrationOnBasis(bac, 0, minutesSinceStart, basis),
                       ConcentrationOnBasis(bac, 2, minutesSinceStart, basis), minutesSinceStart, measured,
                       basis);
}

SampleBand BandBetween(double upperCurve, double lowerCurve, int minutesSinceStart, int measured,
                       ConcentrationBasis basis) {
    SampleBand band;
    band.minutesSinceStart = minutesSinceStart;
    band.basis = basis;
    // A parameter file may cross the curves; the band is between them either way.
    band.lower = std::min(upperCurve, lowerCurve);
    band.upper = std::max(upperCurve, lowerCurve);
    const auto shown = [](double v) { return std::isfinite(v) && v >= 0.0 && v <= kLargestBandValue; };
    band.representable = shown(band.lower) && shown(band.upper);
    if (!band.representable)
        return band;
    band.lowerHundredths = RoundedHundredths(band.lower);
    band.upperHundredths = RoundedHundredths(band.upper);
    if (measured < band.lowerHundredths)
        band.position = BandPosition::Below;
    else if (measured > band.upperHundredths)
        band.position = BandPosition::Above;
    else
        band.position = BandPosition::Inside;
    return band;
}
