#pragma once

// The measured value of a blood sample held against the band of the estimate (between the lower
// and the upper curve) at the time the sample was taken. Numbers only.

#include "engine/back_calculation.h"

class Cbac;

// ---- The sample against the estimate ----

enum class BandPosition { Inside, Below, Above };
// Concentration basis of a band: mass per volume of blood (g/l) or per mass of blood (g/kg), the
// basis of a measured blood sample.
enum class ConcentrationBasis { PerLitre, PerKilogram };
// Band values beyond this (10 per mille) are not compared: no estimate gives them in earnest.
inline constexpr double kLargestBandValue = 10.0;

// The band of the estimate (between the lower and the upper curve) at the time of the sample.
struct SampleBand {
    int minutesSinceStart = 0; // of the sample, since drinking began
    ConcentrationBasis basis = ConcentrationBasis::PerKilogram;
    double lower = 0; // per mille, exact
    double upper = 0; // per mille, exact
    // False where a value is not finite or beyond kLargestBandValue: no figures, no position.
    bool representable = true;
    // The band's values as they are written, to two decimals (half away from zero); the position
    // is decided on these, so that the text never contradicts the figures it shows.
    int lowerHundredths = 0;
    int upperHundredths = 0;
    BandPosition position = BandPosition::Inside;
};

// Minutes from the start of drinking to the sample. The incident is taken as the first time its
// clock time comes at or after the start of drinking; the sample follows it by the rules' interval.
int SampleMinutesSinceStart(int startClock, const BackCalcInput& input);
// Curve `curve` (0 upper, 1 middle, 2 lower) of the engine's last calculation at `minutes` since
// drinking began, on `basis` whatever basis the calculation used; per mille.
double ConcentrationOnBasis(const Cbac& bac, int curve, double minutes, ConcentrationBasis basis);
// The measured value held against the band of the engine's last calculation at that time.
SampleBand BandAtSample(const Cbac& bac, int minutesSinceStart, int measured,
                        ConcentrationBasis basis = ConcentrationBasis::PerKilogram);
// The same between two curve values already taken on `basis` (a drink log's curves).
SampleBand BandBetween(double upperCurve, double lowerCurve, int minutesSinceStart, int measured,
                       ConcentrationBasis basis);
