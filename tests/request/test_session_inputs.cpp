// The one mapping between the inputs and the session file, which the window and the command line
// both restore through: the rules for stray values, the keys a file lacks, the texts put into
// their edit masks, and the Windows-1252 bytes of the file.

#include <gtest/gtest.h>

#include "request/session_inputs.h"
#include "tests/support/qstring_print.h"

namespace {

TEST(SessionInputs, DesignValuesRoundTrip) {
    const SessionData data = SessionFromInputs(CalcInputs{});
    const SessionData design;
    EXPECT_EQ(data.Datum.value, design.Datum.value);
    EXPECT_EQ(data.Name.value, design.Name.value);
    EXPECT_EQ(data.Gewicht.value, design.Gewicht.value);
    EXPECT_EQ(data.Groesse.value, design.Groesse.value);
    EXPECT_EQ(data.MahlZeitIndex.value, design.MahlZeitIndex.value);
    EXPECT_EQ(data.Getr1_V.value, design.Getr1_V.value);
    EXPECT_EQ(data.Getr3_P.value, design.Getr3_P.value);
}

TEST(SessionInputs, StrayModeAndMealFollowTheRestoreRules) {
    struct Case {
        int32_t mode;
        int32_t meal;
        int32_t expectedMode;
        int32_t expectedMeal; // the base's index 2 stays when the file's is no meal
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 3, 1, 3}, {5, 4, 1, 2}, {-1, -1, 1, 2}, {0, 99, 0, 2},
    };
    for (const Case& c : cases) {
        SessionData data;
        data.Mode = {c.mode, true};
        data.MahlZeitIndex = {c.meal, true};
        CalcInputs base;
        base.mealIndex = 2;
        const CalcInputs inputs = InputsFromSession(data, base);
        EXPECT_EQ(inputs.mode, c.expectedMode) << "mode " << c.mode;
        EXPECT_EQ(inputs.mealIndex, c.expectedMeal) << "meal " << c.meal;
    }
}

TEST(SessionInputs, MissingKeysKeepTheBase) {
    SessionData data;
    data.Gewicht = {"80", true};
    CalcInputs base;
    base.name = QStringLiteral("Meier");
    base.female = true;
    base.startTime = QStringLiteral("21:30");
    const CalcInputs inputs = InputsFromSession(data, base);
    EXPECT_EQ(inputs.mass, QStringLiteral("80"));
    EXPECT_EQ(inputs.name, QStringLiteral("Meier"));
    EXPECT_TRUE(inputs.female);
    EXPECT_EQ(inputs.startTime, QStringLiteral("21:30"));
}

TEST(SessionInputs, StartTimeIsReadAsTheFieldShowsItOrIgnored) {
    struct Case {
        const char* stored;
        const char* shown; // the base's 21:30 stays when the text is no clock time
    };
    const Case cases[] = {
        {"19:00", "19:00"},  {"9:30", " 9:30"},   {" 9:30", " 9:30"}, {"09:30", "09:30"},
        {" 23:59", "23:59"}, {"24:00", "21:30"},  {"9:60", "21:30"},  {"19.00", "21:30"},
        {"", "21:30"},       {"  9:30", "21:30"}, {"9:30x", "21:30"}, {"930", "21:30"},
    };
    for (const Case& c : cases) {
        SessionData data;
        data.StartZeit = {c.stored, true};
        CalcInputs base;
        base.startTime = QStringLiteral("21:30");
        EXPECT_EQ(InputsFromSession(data, base).startTime, QString::fromLatin1(c.shown)) << c.stored;
    }
    CalcInputs inputs;
    inputs.startTime = QStringLiteral(" 7:45");
    EXPECT_EQ(SessionFromInputs(inputs).StartZeit.value, " 7:45");
}

TEST(SessionInputs, TextsConvertBetweenUnicodeAndTheFileBytes) {
    CalcInputs inputs;
    inputs.name = QStringLiteral("Jürgen Öß");
    const SessionData data = SessionFromInputs(inputs);
    EXPECT_EQ(data.Name.value, std::string("J\xFCrgen \xD6\xDF"));
    SessionData read;
    read.Name = {data.Name.value, true};
    EXPECT_EQ(InputsFromSession(read).name, inputs.name);
}

TEST(SessionInputs, TextsComeBackAsTheirFieldsReportThem) {
    SessionData data;
    data.Gewicht = {"75", true};
    data.Getr2_V = {"00,50", true};
    data.Datum = {"  .  .    ", true};
    const CalcInputs inputs = InputsFromSession(data);
    EXPECT_EQ(inputs.mass, QStringLiteral("75"));
    EXPECT_EQ(inputs.volume[1], QStringLiteral("00,50"));
    EXPECT_EQ(inputs.date, QStringLiteral("  .  .    "));
}

// A hand-written file holds its decimals as a person writes them; each comes into its field in the
// mask's form, which is also the form it is saved in. What is no such number stays as it was
// written, for the calculation to refuse by name.
TEST(SessionInputs, DecimalsAreReadAsAPersonWritesThem) {
    struct Case {
        const char* written;
        const char* volume; // "99,99"
        const char* height; // "9,09"
    };
    const Case cases[] = {
        {"0,5", "00,50", "0,50"},
        {"0,50", "00,50", "0,50"},
        {"00,50", "00,50", "0,50"},
        {"1,8", "01,80", "1,80"},
        {"1.8", "01,80", "1,80"},
        {" 1,8 ", "01,80", "1,80"},
        {"12", "12,00", "12"},
        {",5", "00,50", "0,50"},
        {"001,25", "01,25", "1,25"},
        // Three decimals would need rounding; too many whole digits do not fit: kept as written.
        {"0,505", "0,505", "0,505"},
        {"123,4", "123,4", "123,4"},
        {"x,5", "x,5", "x,5"},
    };
    for (const Case& c : cases) {
        SessionData data;
        data.Getr1_V = {c.written, true};
        data.Groesse = {c.written, true};
        const CalcInputs inputs = InputsFromSession(data);
        const QString volume = MaskedText("99,99;1;_", QString::fromUtf8(c.volume));
        const QString height = MaskedText("9,09;1; ", QString::fromUtf8(c.height));
        EXPECT_EQ(inputs.volume[0], volume) << c.written;
        EXPECT_EQ(inputs.height, height) << c.written;
        EXPECT_EQ(SessionFromInputs(inputs).Getr1_V.value, volume.toStdString()) << c.written;
    }
    // The fields' exact texts where the number fits.
    SessionData data;
    data.Getr1_V = {"0,5", true};
    data.Groesse = {"1,8", true};
    const CalcInputs inputs = InputsFromSession(data);
    EXPECT_EQ(inputs.volume[0], QStringLiteral("00,50"));
    EXPECT_EQ(inputs.height, QStringLiteral("1,80"));
}

// The whole case through the session file and back: every entry of the case, written after the
// entries of before, comes back as it was; a damaged entry drops its item alone, with a notice.
SessionData FullCase() {
    SessionData data = SessionFromInputs(CalcInputs{});
    data.BackCalcIncident.value = "22:00";
    data.BackCalcSample.value = "0:30";
    data.BackCalcMeasured.value = "0,85";
    data.BackCalcDrinkingEnd.value = "21:00";
    data.BackCalcFileNumber.value = "12 Js 345/26";
    data.Verlauf.value = {{"20:30", "21:00", "0,5", "5", "Bier"}, {"23:30", "0:45", "0,2", "12", "Wein"}};
    data.VerlaufAktiv.value = 1;
    data.Resorptionsdefizit.value = 1;
    data.Nachtrunk.value = {{"", "", "", "", ""}, {"22:10", "22:20", "0,5", "5", "Bier 0,5 l 5,0 %"}};
    data.BackCalcSample2.value = "1:30";
    data.BackCalcMeasured2.value = "0,7";
    data.BackCalcSerum.value = 1;
    return data;
}

TEST(SessionInputs, CaseFilesComeBackByteForByte) {
    const auto only = [](auto set) {
        SessionData data = SessionFromInputs(CalcInputs{});
        set(data);
        return data;
    };
    const struct {
        const char* what;
        SessionData data;
    } cases[] = {
        {"der ganze Fall", FullCase()},
        {"nur Serum", only([](SessionData& d) { d.BackCalcSerum.value = 1; })},
        {"nur der Trinkverlauf als Abend", only([](SessionData& d) { d.VerlaufAktiv.value = 1; })},
        {"Nachtrunk ohne Ende", only([](SessionData& d) {
             d.Nachtrunk.value = {{"1:00", "", "0,33", "5", ""}};
         })},
    };
    for (const auto& c : cases) {
        const std::string bytes = SessionFileBytes(c.data);
        SessionData read;
        ReadSessionEntries(bytes, read);
        EXPECT_TRUE(read.damaged.empty()) << c.what;
        EXPECT_EQ(SessionFileBytes(SessionFromInputs(InputsFromSession(read))), bytes) << c.what;
    }
    // The entries of the case follow every entry of before, which keep their bytes.
    const std::string full = SessionFileBytes(FullCase());
    SessionData before = FullCase();
    before.VerlaufAktiv.value = before.Resorptionsdefizit.value = before.BackCalcSerum.value = 0;
    before.Nachtrunk.value.clear();
    before.BackCalcSample2.value.clear();
    before.BackCalcMeasured2.value.clear();
    EXPECT_TRUE(full.starts_with(SessionFileBytes(before)));
    EXPECT_NE(full.find("[Verlauf2_Name]\r\nWein\r\n\r\n[Verlauf_Aktiv]\r\n1\r\n"), std::string::npos);
    EXPECT_EQ(SessionFileBytes(before).find("[Verlauf_Aktiv]"), std::string::npos);
}

TEST(SessionInputs, CaseEntriesReachTheCase) {
    SessionData read;
    ReadSessionEntries(SessionFileBytes(FullCase()), read);
    const CalcInputs inputs = InputsFromSession(read);
    EXPECT_TRUE(inputs.logInUse);
    EXPECT_TRUE(inputs.deficit);
    EXPECT_TRUE(inputs.backCalc.serum);
    EXPECT_EQ(inputs.backCalc.sample2, QStringLiteral("1:30"));
    EXPECT_EQ(inputs.backCalc.measured2, QStringLiteral("0,7"));
    ASSERT_EQ(inputs.backCalc.afterDrinks.size(), 2u);
    EXPECT_EQ(inputs.backCalc.afterDrinks[1],
              (DrinkLogRow{QStringLiteral("22:10"), QStringLiteral("22:20"), QStringLiteral("0,5"),
                           QStringLiteral("5"), QStringLiteral("Bier 0,5 l 5,0 %")}));
}

TEST(SessionInputs, WeightRangeReachesTheCaseAsStoredAndGoesBackUnchanged) {
    for (const char* typed : {"", "84", "7x", "61"}) {
        CalcInputs inputs;
        inputs.mass = QStringLiteral("78");
        inputs.massTo = QString::fromUtf8(typed);
        const SessionData data = SessionFromInputs(inputs);
        SessionData read;
        ReadSessionEntries(SessionFileBytes(data), read);
        EXPECT_EQ(read.GewichtBis.present, *typed != '\0') << typed;
        const CalcInputs back = InputsFromSession(read);
        EXPECT_EQ(back.massTo, inputs.massTo) << typed;
        EXPECT_EQ(back, inputs) << typed;
    }
}

TEST(SessionInputs, DamagedCaseEntryDropsItsItemWithANotice) {
    const std::string full = SessionFileBytes(FullCase());
    const struct {
        const char* from;
        const char* to;
        const char* notice;
    } cases[] = {
        {"[Verlauf_Aktiv]\r\n1", "[Verlauf_Aktiv]\r\n7",
         "Hinweis: der Eintrag [Verlauf_Aktiv] in „fall.ini“ ist unbrauchbar („7“) und wird übergangen: "
         "welcher Abend gilt; es gelten die Getränke des Hauptfensters."},
        {"[Resorptionsdefizit]\r\n1", "[Resorptionsdefizit]\r\nja", "[Resorptionsdefizit]"},
        {"[RR_Nachtrunk_Anzahl]\r\n2", "[RR_Nachtrunk_Anzahl]\r\n9",
         "Hinweis: Der Eintrag [RR_Nachtrunk_Anzahl] in „fall.ini“ nennt „9“, gespeichert sind 2 Zeilen."},
        {"[RR_Serum]\r\n1", "[RR_Serum]\r\n-1", "sie gelten als Vollblutwerte"},
    };
    for (const auto& c : cases) {
        std::string bytes = full;
        const auto at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        bytes.replace(at, std::string(c.from).size(), c.to);
        SessionData read;
        ReadSessionEntries(bytes, read);
        const QStringList notices = SessionCaseNotices(read, QStringLiteral("fall.ini"));
        ASSERT_EQ(notices.size(), 1) << c.to;
        EXPECT_TRUE(notices.front().contains(QString::fromUtf8(c.notice))) << notices.front().toStdString();
        // The other entries are used.
        const CalcInputs inputs = InputsFromSession(read);
        EXPECT_EQ(inputs.backCalc.sample2, QStringLiteral("1:30")) << c.to;
        EXPECT_EQ(inputs.log.size(), 2u) << c.to;
    }
}

} // namespace

// The report's entries: after every entry of before, written only when one is given, and back into
// the case as typed (umlauts in Windows-1252).
TEST(SessionInputs, ReportPartiesFollowEveryEntryAndComeBack) {
    CalcInputs inputs;
    inputs.backCalc.serum = true; // a case entry, so that the report's must come after the case's
    const std::string without = SessionFileBytes(SessionFromInputs(inputs));
    EXPECT_EQ(without.find("[Gutachter_Name]"), std::string::npos);

    const struct {
        const char* what;
        QString CalcInputs::ReportParties::*field;
        const char* key;
    } entries[] = {
        {"Name", &CalcInputs::ReportParties::expertName, "[Gutachter_Name]"},
        {"Titel", &CalcInputs::ReportParties::expertTitle, "[Gutachter_Titel]"},
        {"Anschrift", &CalcInputs::ReportParties::expertAddress, "[Gutachter_Anschrift]"},
        {"Empfänger", &CalcInputs::ReportParties::addressee, "[Gutachten_Empfaenger]"},
        {"Ort", &CalcInputs::ReportParties::place, "[Gutachten_Ort]"},
        {"Datum", &CalcInputs::ReportParties::date, "[Gutachten_Datum]"},
    };
    for (const auto& entry : entries) {
        CalcInputs one = inputs;
        one.report.*entry.field = QStringLiteral("Prof. Dr. Jürgen Maß; #1");
        const std::string bytes = SessionFileBytes(SessionFromInputs(one));
        EXPECT_TRUE(bytes.starts_with(without)) << entry.what;
        const std::size_t at = bytes.find(entry.key);
        ASSERT_NE(at, std::string::npos) << entry.what;
        EXPECT_GT(at, bytes.find("[RR_Serum]")) << entry.what;
        // All six are written together, in their order.
        EXPECT_NE(bytes.find("[Gutachter_Name]\r\n"), std::string::npos) << entry.what;
        EXPECT_LT(bytes.find("[Gutachter_Name]"), bytes.find("[Gutachten_Datum]")) << entry.what;
        SessionData read;
        ReadSessionEntries(bytes, read);
        EXPECT_TRUE(SessionTextRecognised(bytes, read));
        EXPECT_EQ(InputsFromSession(read).report, one.report) << entry.what;
    }
}
