/*
 * Keeps the German wording of each country's levels in one table per country and finds it by the
 * level's row number. CountryLevelMeaning and CountryLevelSource both go through WordingOf, which
 * picks the table by law and checks the row, so a row beyond the table gives an empty text. In the
 * choices of table and country name, Germany is also the fallback for a law the switch does not
 * name.
 */
#include "report/jurisdiction_texts.h"

#include <array>
#include <span>

#include "platform/convert.h"

namespace {

// Both pointers become std::string, so a row without a source holds "" and not null.
struct Wording {
    const char* meaning;
    const char* source;
};

// The position is the only link to the level, so a row inserted in the middle shifts the wording
// of all later levels. LimitRowTexts takes its German meanings from LevelMeaning, so a change here
// does not reach that table.
constexpr std::array<Wording, 7> kGermany = {{
    {"nüchtern – Grenze für Fahranfänger und unter 21",
     "§ 24c StVG: Alkoholverbot, das Gesetz nennt keinen Wert (0,0 ‰)"},
    {"Fahranfänger und unter 21: unter der Wirkung eines alkoholischen Getränks",
     "§ 24c StVG; eine Wirkung ist erst ab 0,2 ‰ bzw. 0,1 mg/l anzunehmen (KG Berlin 3 Ws (B) 538/15)"},
    {"ab hier strafbar bei Ausfallerscheinungen", "§§ 316, 315c StGB bei Ausfallerscheinungen"},
    {"Ordnungswidrigkeit (Bußgeld, Fahrverbot)", "§ 24a Abs. 1 StVG: 0,5 ‰ oder 0,25 mg/l"},
    {"bis 31.03.2001 die zweite Stufe des § 24a StVG (0,8 ‰ oder 0,40 mg/l)",
     "§ 24a StVG a. F.; heute kein eigener Grenzwert, nur zum Vergleich"},
    {"absolute Fahruntüchtigkeit",
     "absolute Fahruntüchtigkeit (§ 316 StGB); nicht mit Atemalkohol (BGHSt 46, 358)"},
    {"absolute Fahruntüchtigkeit Radfahrer, MPU", "MPU, § 13 FeV"},
}};

// Counted from 0: level 2 is the row of 0,5 g/l, level 5 the last one.
constexpr std::array<Wording, 6> kAustria = {{
    {"nüchtern", ""},
    {"Probeführerschein, Klassen C und D, Moped unter 20",
     "§ 4 Abs. 7 und § 20 Abs. 4 FSG: 0,1 g/l bzw. 0,05 mg/l"},
    {"Verwaltungsübertretung für Kraftfahrzeuglenker (Vormerkdelikt)",
     "§ 14 Abs. 8 und § 37a FSG: 0,5 g/l bzw. 0,25 mg/l"},
    {"durch Alkohol beeinträchtigt, Entzug; Grenze auch für Radfahrer",
     "§ 5 Abs. 1 und § 99 Abs. 1b StVO: 0,8 g/l bzw. 0,4 mg/l"},
    {"Entzug mindestens 4 Monate, Nachschulung", "§ 99 Abs. 1a StVO: 1,2 g/l bzw. 0,6 mg/l"},
    {"Entzug mindestens 6 Monate, Amtsarzt, verkehrspsychologische Stellungnahme",
     "§ 99 Abs. 1 StVO: 1,6 g/l bzw. 0,8 mg/l"},
}};

constexpr std::array<Wording, 4> kSwitzerland = {{
    {"nüchtern", ""},
    {"Fahren unter Alkoholeinfluss verboten: Führerausweis auf Probe, Lernfahrten, berufsmäßiger "
     "Personentransport, Lastwagen",
     "Art. 2a VRV: 0,1 Gewichtspromille bzw. 0,05 mg/l"},
    {"Angetrunkenheit (Fahrunfähigkeit gilt als erwiesen)",
     "Art. 1 der Verordnung über Alkoholgrenzwerte im Strassenverkehr (SR 741.13), Art. 91 Abs. 1 SVG"},
    {"qualifizierte Alkoholkonzentration", "Art. 2 SR 741.13, Art. 91 Abs. 2 SVG"},
}};

// The tables differ in length, so a span carries the size along; it stays valid because the arrays
// are static.
std::span<const Wording> WordingsOf(Law law) {
    switch (law) {
    case Law::Austria:
        return kAustria;
    case Law::Switzerland:
        return kSwitzerland;
    case Law::Germany:
        break;
    }
    return kGermany;
}

// Switzerland has four rows, so level 3 gives the last one and level 4 gives nullptr.
const Wording* WordingOf(Law law, std::size_t level) {
    const std::span<const Wording> wordings = WordingsOf(law);
    return level < wordings.size() ? &wordings[level] : nullptr;
}

} // namespace

std::string LawName(Law law) {
    switch (law) {
    case Law::Austria:
        return "Österreich";
    case Law::Switzerland:
        return "Schweiz";
    case Law::Germany:
        break;
    }
    return "Deutschland";
}

// The article belongs to the text: "der Schweiz" cannot be formed by adding an "s" to LawName.
std::string LawOwnerName(Law law) {
    switch (law) {
    case Law::Austria:
        return "Österreichs";
    case Law::Switzerland:
        return "der Schweiz";
    case Law::Germany:
        break;
    }
    return "Deutschlands";
}

std::string PerMilleName(Law law) {
    return law == Law::Switzerland ? "Gewichtspromille" : "Promille";
}

// The null check is needed because a std::string must not be built from a null pointer.
std::string CountryLevelMeaning(Law law, std::size_t level) {
    const Wording* wording = WordingOf(law, level);
    return wording ? wording->meaning : std::string();
}

// An empty result has two causes: no such row, or a row without a source, such as Austria's level
// 0.
std::string CountryLevelSource(Law law, std::size_t level) {
    const Wording* wording = WordingOf(law, level);
    return wording ? wording->source : std::string();
}

std::string BreathLevelText(int hundredths) {
    return (DecimalText(hundredths / 100.0, 2) + QStringLiteral(" mg/l")).toStdString();
}
