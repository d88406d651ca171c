#pragma once

#include <cstdint>

struct ParamRangeFault;

// The plausible Widmark factors: the published factors (Widmark's own 0,68 men / 0,55 women,
// Seidl's and Ulrich's tables with women from about 0,44 and men up to about 0,9) and what the
// body-water formulas of Watson and of Seidl give for real adults (0,45 for a very heavy woman to
// 0,9 for a lean young man) all lie within 0,4 to 1,0. A parameter file's factors are held to this
// range, and so is the individual factor a person's mass, height and age give.
inline constexpr double kMinWidmarkFactor = 0.4;
inline constexpr double kMaxWidmarkFactor = 1.0;
// Density of blood, g per cm^3: turns total body water into a Widmark factor.
inline constexpr double kBloodDensity = 1.055;

// The estimation engine: model parameters, the inputs of one calculation, the three Widmark
// concentration curves with their time axis and their peaks.
//
// Curves are indexed 0 upper (smallest Widmark factor, slowest elimination), 1 middle, 2 lower
// (largest factor, fastest elimination). Concentrations are per mille, times minutes since
// drinking began. All data is public: the window and the report read the results directly.
//
// Calling order for one calculation: SetPerson, AddDrink per drink, SetFactors, Calculate.
class Cbac {
  public:
    // Basis of the concentration: 0 mass of alcohol per volume of blood (g/l), otherwise mass per
    // mass of blood (g/kg).
    int32_t iBacMode = 0;
    // Points of every curve, fixed for the object's life.
    int32_t iNumPoints = 0;
    double* rCurveMax = nullptr;  // upper curve, per mille
    double* rCurveMean = nullptr; // middle curve, per mille
    double* rCurveMin = nullptr;  // lower curve, per mille
    double rBacMax = 0;           // peak of the upper curve, per mille
    double rBacMean = 0;          // peak of the middle curve, per mille
    double rBacMin = 0;           // peak of the lower curve, per mille
    double* rCurveTime = nullptr; // minutes since drinking began, per point
    // Minutes from the start of drinking to the peak: w16Tabs[iMeal] + w16DrinkTime (16-bit sum).
    uint16_t w16Delay = 0;
    // Widmark factors in effect (set by SetFactors), order as rWr.
    double rWrAct[6] = {};
    // General Widmark factors: male low, mean, high, then female low, mean, high.
    double rWr[6] = {};
    int32_t iSex = 2;           // 0 male, 1 female, 2 not set
    uint16_t w16DrinkTime = 0;  // length of the drinking period, minutes
    double rMass = 0;           // body mass, kg
    double rAlcVol = 0;         // ethanol drunk, ml (10 x litres x percent by volume, summed)
    int32_t iMeal = 1;          // stomach filling, index into w16Tabs
    uint16_t w16Tabs[4] = {};   // uptake delay by stomach filling, minutes: empty, small, normal, large
    double rSpecGrav[2] = {};   // g per ml of ethanol, by iBacMode
    double rSpecGravAct = 0;    // the entry of rSpecGrav in effect, set by SetFactors
    double rDel60[3] = {};      // elimination per curve, 0.1 per mille per hour
    double rWrDeltaTBW[2] = {}; // relative half-width of the individual factor band, male/female
    double rTBWCoeff[8] = {};   // total body water (litres): constant, per year (subtracted),
                                // per metre, per kg; male [0..3], female [4..7]
    double rBloodWater = 0;     // water fraction of blood
    // Resorption deficit per curve, the fraction of the ethanol drunk that never reaches the blood
    // (0.1 = 10 %); curve k takes up rAlcVol x (1 - rResorpDef[k]). The parameter file holds it
    // in percent.
    double rResorpDef[3] = {};
    // A weight range ("78 bis 84 kg"): its heaviest mass, kg, and the factors at that mass (order as
    // rWr), set by SetMassTo after SetFactors; 0 without a range. The lower curve takes them, so
    // that it never lies above what the heaviest weight gives; the upper and middle curves keep
    // rMass, the lightest (the typed) weight.
    double rMassTo = 0;
    double rWrActTo[6] = {};

    // Builds the object with default parameters and allocates the four arrays of numPoints
    // doubles. A failed allocation ends the process with status 1 after a message on stderr.
    explicit Cbac(int32_t numPoints);
    ~Cbac();
    Cbac(const Cbac&) = delete;
    Cbac& operator=(const Cbac&) = delete;

    // Every model parameter back to its built-in default; inputs and results stay.
    void SetDefaults();
    // Replaces the parameters that the keyed file holds; each key is taken whole or not at all.
    // Returns 0 when the file was read, 1 when it cannot be opened, 2 when a value lies outside
    // its plausible range (engine/param_ranges.h); with 1 and 2 nothing changed. With 2 the first
    // such value is described in `*fault` where `fault` is given.
    int32_t ReadParamFile(const char* fileName, ParamRangeFault* fault = nullptr);
    // Takes over the person and meal, and starts a new drink total.
    void SetPerson(double rMass, int32_t iSex, int32_t iMeal, uint16_t w16DrinkTime);
    // Adds a drink: rAlcVol += 10 x litres x percent by volume.
    void AddDrink(double litres, double percent);
    // Fixes the Widmark factors in effect (general factors when generalMode is non-zero,
    // otherwise from total body water by height in m and age in years) and the mass factor of
    // the concentration basis.
    void SetFactors(double rMass, double height, uint16_t age, int32_t generalMode);
    // The heaviest mass of a weight range (above rMass) and its factors, as SetFactors forms them;
    // call after SetFactors. SetPerson ends the range.
    void SetMassTo(double massTo, double height, uint16_t age, int32_t generalMode);
    // The Widmark factor and body mass curve `curve` (0 upper, 1 middle, 2 lower) is computed
    // with: the lower curve takes the heaviest weight of a range, every other curve rMass.
    double CurveFactor(int curve) const;
    double CurveMass(int curve) const;
    // Computes the curves, the time axis, the peaks and w16Delay. Returns 1 when computed, 0 when
    // the inputs or parameters cannot give a finite, meaningful result; then nothing changes.
    // Refused as well: an elimination rate of any curve that is not a finite number above zero, a
    // factor spread (WidmarkSpreadPercent of the factors in effect) that is not finite, and peaks
    // out of order (upper >= middle >= lower must hold).
    int32_t Calculate();

    // Relative spread of the Widmark factors in percent as the window shows it after the mean
    // ("0,68 +/-10,00 %"): negative for ordered factors, its minus sign completing the "+/".
    static double WidmarkSpreadPercent(double low, double mean, double high);

    // Whether the person of the last SetPerson/SetFactors can give a curve at all: a sex of 0 or 1
    // with a total body water above zero (what Calculate checks besides the numbers).
    bool PersonHasBodyWater() const { return (iSex == 0 || iSex == 1) && tbwPositive_[iSex]; }

  private:
    // The factors in effect for `mass` (order as rWr) and whether the body water is above zero.
    void FactorsAt(double mass, double height, uint16_t age, int32_t generalMode, double (&factors)[6],
                   bool (&positive)[2]) const;
    // Whether the last SetFactors found a total body water above zero, per sex (always true in
    // the general mode).
    bool tbwPositive_[2] = {true, true};
};
