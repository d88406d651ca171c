// The default case of the main window: a man of 35 years, 1.72 m, 62 kg, small meal, drinking
// for 60 minutes, one litre at 5 % by volume, individual mode.
#include "engine/bac.h"

#include <cstdio>

int main() {
    Cbac bac(256);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 0);
    if (bac.Calculate() != 1) {
        std::fputs("Berechnung abgelehnt\n", stderr);
        return 1;
    }
    std::printf("Widmarkfaktor:          %.5f (%.5f .. %.5f)\n", bac.rWrAct[1], bac.rWrAct[0], bac.rWrAct[2]);
    std::printf("Maximum (obere Kurve):  %.4f o/oo\n", bac.rBacMax);
    std::printf("Mittelwert:             %.4f o/oo\n", bac.rBacMean);
    std::printf("Minimum (untere Kurve): %.4f o/oo\n", bac.rBacMin);
    std::printf("Zeit bis zum Maximum:   %u min\n", static_cast<unsigned>(bac.w16Delay));
    std::printf("Letzter Kurvenpunkt:    %.3f min\n", bac.rCurveTime[bac.iNumPoints - 1]);
    return 0;
}
