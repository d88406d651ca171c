#include "request/session_inputs.h"

#include <algorithm>

#include <QRegularExpression>

#include "engine/after_drinking.h"
#include "engine/drink_log.h"
#include "platform/mask_edit.h"
#include "platform/quoted.h"
#include "request/drink_log_request.h"
#include "request/input_masks.h"
#include "request/start_time.h"
#include "session/cp1252.h"

namespace {

// The one place where the inputs' Unicode texts meet the Windows-1252 bytes of the file.
QString FromFileText(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}
std::string ToFileText(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

// A decimal as a person writes it ("0,5", "0,50", "1,8", "0.5") in the form of a decimal mask
// ("99,99": "00,50", "01,80"): the whole digits filled with leading zeros, the decimals with
// trailing ones. A text that is no such number, or does not fit the mask without rounding, is
// returned as it stands: the mask then shows it, and the calculation refuses it by name.
QString InMaskForm(const char* editMask, const QString& text) {
    const QString maskField = QString::fromLatin1(editMask).section(QLatin1Char(';'), 0, 0);
    const qsizetype comma = maskField.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    const qsizetype wholeWidth = comma;
    const qsizetype decimalWidth = maskField.size() - comma - 1;
    const QString t = text.trimmed();
    const qsizetype separator = t.indexOf(QRegularExpression(QStringLiteral("[,.]")));
    QString whole = separator < 0 ? t : t.left(separator);
    const QString decimals = separator < 0 ? QString() : t.mid(separator + 1);
    const auto digits = [](const QString& part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!digits(whole) || !digits(decimals) || whole.size() + decimals.size() == 0 ||
        decimals.size() > decimalWidth)
        return text;
    while (whole.size() > wholeWidth && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > wholeWidth)
        return text;
    return whole.rightJustified(wholeWidth, QLatin1Char('0')) + QLatin1Char(',') +
           decimals.leftJustified(decimalWidth, QLatin1Char('0'));
}

void SetIfPresent(QString& text, const char* editMask, const SessionField<std::string>& field) {
    if (field.present)
        text = MaskedText(editMask, InMaskForm(editMask, FromFileText(field.value)));
}

// A stored text as it stands, where the file holds it.
void SetTextIfPresent(QString& text, const SessionField<std::string>& field) {
    if (field.present)
        text = FromFileText(field.value);
}

// The back-calculation's fields as typed and stored, so that they are written back unchanged; the
// dialog refuses what it cannot read, as when typed.
void ReadBackCalcFields(const SessionData& data, CalcInputs::BackCalcFields& fields) {
    SetTextIfPresent(fields.incident, data.BackCalcIncident);
    SetTextIfPresent(fields.sample, data.BackCalcSample);
    SetTextIfPresent(fields.measured, data.BackCalcMeasured);
    SetTextIfPresent(fields.drinkingEnd, data.BackCalcDrinkingEnd);
    SetTextIfPresent(fields.fileNumber, data.BackCalcFileNumber);
    SetTextIfPresent(fields.sample2, data.BackCalcSample2);
    SetTextIfPresent(fields.measured2, data.BackCalcMeasured2);
    if (data.BackCalcSerum.present)
        fields.serum = data.BackCalcSerum.value != 0;
}

void ReadReportParties(const SessionData& data, CalcInputs::ReportParties& parties) {
    SetTextIfPresent(parties.expertName, data.GutachterName);
    SetTextIfPresent(parties.expertTitle, data.GutachterTitel);
    SetTextIfPresent(parties.expertAddress, data.GutachterAnschrift);
    SetTextIfPresent(parties.addressee, data.GutachtenEmpfaenger);
    SetTextIfPresent(parties.place, data.GutachtenOrt);
    SetTextIfPresent(parties.date, data.GutachtenDatum);
}

void LawAndBreathFromSession(const SessionData& data, CalcInputs& inputs) {
    SetTextIfPresent(inputs.law, data.Rechtsordnung);
    SetTextIfPresent(inputs.breath.time, data.AakZeit);
    SetTextIfPresent(inputs.breath.value1, data.AakWert1);
    SetTextIfPresent(inputs.breath.value2, data.AakWert2);
}

// Every stored drink is kept as its texts: one that cannot be read is shown and refused by name
// where it is used, and written back as it was.
// The log's texts lose their blanks around them; the Nachtrunk rows (`trimmed` false) keep them as
// their masked clock fields report them (" 1:15").
std::vector<DrinkLogRow> LogFromSession(const std::vector<SessionDrink>& stored, bool trimmed = true) {
    const auto text = [trimmed](const std::string& bytes) {
        return trimmed ? FromFileText(bytes).trimmed() : FromFileText(bytes);
    };
    std::vector<DrinkLogRow> log;
    for (const SessionDrink& drink : stored)
        log.push_back(DrinkLogRow{text(drink.Beginn), text(drink.Ende), text(drink.V), text(drink.P),
                                  FromFileText(drink.Name)});
    return log;
}

std::vector<SessionDrink> LogToSession(const std::vector<DrinkLogRow>& rows) {
    std::vector<SessionDrink> stored;
    for (const DrinkLogRow& row : rows)
        stored.push_back(SessionDrink{ToFileText(row.begin), ToFileText(row.end), ToFileText(row.litres),
                                      ToFileText(row.percent), ToFileText(row.name)});
    return stored;
}

// What a damaged entry of the case meant, for its notice.
QString DamagedItem(const std::string& key) {
    if (key == "[Verlauf_Aktiv]")
        return QStringLiteral("welcher Abend gilt; es gelten die Getränke des Hauptfensters");
    if (key == "[Resorptionsdefizit]")
        return QStringLiteral("das Resorptionsdefizit; es bleibt aus");
    if (key == "[RR_Serum]")
        return QStringLiteral("ob die Messwerte Serumwerte sind; sie gelten als Vollblutwerte");
    return QStringLiteral("es bleibt aus");
}

// "Der Eintrag [Verlauf_Anzahl] in „abend.ini“ nennt „2“, gespeichert sind 3 Zeilen."
QString RowCountText(const SessionRowCount& count, const QString& fileName) {
    const QString key = QString::fromStdString(count.key);
    if (!count.present)
        return QStringLiteral("In %1 fehlt der Eintrag %2, gespeichert sind %3 Zeilen.")
            .arg(Quoted(fileName), key)
            .arg(count.rows);
    return QStringLiteral("Der Eintrag %1 in %2 nennt %3, gespeichert sind %4 Zeilen.")
        .arg(key, Quoted(fileName), Quoted(FromFileText(count.stored).trimmed()))
        .arg(count.rows);
}

QString RepeatedText(const std::string& key, const QString& fileName) {
    return QStringLiteral("Der Eintrag %1 steht mehrfach in %2.")
        .arg(QString::fromStdString(key), Quoted(fileName));
}

// Rows kept beyond what the calculations take: said at once, refused where they are used, with the
// words of that refusal.
QStringList RowsBeyondLimits(const SessionData& data, const QString& fileName) {
    QStringList lines;
    if (data.Verlauf.value.size() > static_cast<std::size_t>(kDrinkLogMaxDrinks))
        lines << QStringLiteral("Hinweis: %1 enthält %2 Getränke im Trinkverlauf; ein Trinkverlauf hat "
                                "höchstens %3 Getränke. Alle bleiben erhalten; bitte unter „Extras – "
                                "Trinkverlauf...“ kürzen.")
                     .arg(Quoted(fileName))
                     .arg(data.Verlauf.value.size())
                     .arg(kDrinkLogMaxDrinks);
    if (data.Nachtrunk.value.size() > static_cast<std::size_t>(kMostAfterDrinks))
        lines << QStringLiteral("Hinweis: %1 enthält %2 Nachtrunk-Zeilen; Nachtrunk: höchstens %3 Getränke. "
                                "Alle bleiben erhalten; die Rückrechnung lehnt sie ab, bis die Datei "
                                "berichtigt ist.")
                     .arg(Quoted(fileName))
                     .arg(data.Nachtrunk.value.size())
                     .arg(kMostAfterDrinks);
    return lines;
}

} // namespace

QStringList SessionCaseNotices(const SessionData& data, const QString& fileName) {
    QStringList lines;
    for (const auto& [key, value] : data.damaged)
        lines << QStringLiteral(
                     "Hinweis: der Eintrag %1 in „%2“ ist unbrauchbar („%3“) und wird übergangen: %4. Er "
                     "bleibt gespeichert, wie er ist, bis Sie den Wert ändern.")
                     .arg(QString::fromStdString(key), fileName, FromFileText(value).trimmed(),
                          DamagedItem(key));
    for (const SessionRowCount& count : data.rowCounts)
        lines << QStringLiteral("Hinweis: %1 Alle %2 gespeicherten Zeilen bleiben erhalten; bitte prüfen.")
                     .arg(RowCountText(count, fileName))
                     .arg(count.rows);
    lines << RowsBeyondLimits(data, fileName);
    for (const std::string& key : data.repeated)
        lines << QStringLiteral("Hinweis: %1 Es gilt der erste; die weiteren werden beim Speichern nicht "
                                "übernommen.")
                     .arg(RepeatedText(key, fileName));
    return lines;
}

QString SessionEntryRefusal(const SessionData& data, const QString& fileName, bool caseUsed) {
    for (const std::string& key : data.repeated)
        return RepeatedText(key, fileName) + QStringLiteral(" Welcher gilt, ist offen; bitte berichtigen.");
    if (!caseUsed)
        return {};
    for (const auto& [key, value] : data.damaged)
        return QStringLiteral("Der Eintrag %1 in %2 ist unbrauchbar (%3): %4.")
            .arg(QString::fromStdString(key), Quoted(fileName), Quoted(FromFileText(value).trimmed()),
                 QStringLiteral("erlaubt sind 0 und 1"));
    for (const SessionRowCount& count : data.rowCounts)
        return RowCountText(count, fileName) + QStringLiteral(" Welche Zeilen gelten, ist offen; bitte "
                                                              "berichtigen.");
    return {};
}

QString MaskedText(const char* editMask, const QString& text) {
    const EditMask mask(QString::fromLatin1(editMask));
    return mask.Text(mask.Format(text));
}

CalcInputs InputsFromSession(const SessionData& data, const CalcInputs& base) {
    CalcInputs inputs = base;
    SetIfPresent(inputs.date, kDateMask, data.Datum);
    // Only 0 and 1 are modes; any other value is the general mode, so that the mode buttons,
    // which switch between 0 and 1, keep working afterwards.
    if (data.Mode.present)
        inputs.mode = data.Mode.value == 0 ? 0 : 1;
    if (data.Name.present)
        inputs.name = FromFileText(data.Name.value);
    SetIfPresent(inputs.mass, kMassMask, data.Gewicht);
    // Kept as stored, whatever it holds: the calculation refuses what it cannot use by name.
    if (data.GewichtBis.present)
        inputs.massTo = FromFileText(data.GewichtBis.value);
    SetIfPresent(inputs.height, kHeightMask, data.Groesse);
    SetIfPresent(inputs.age, kAgeMask, data.Alter);
    if (data.Geschlecht.present)
        inputs.female = data.Geschlecht.value != 0;
    // The meal box keeps a valid selection, which the calculation needs to pick the meal's delay.
    if (data.MahlZeitIndex.present && data.MahlZeitIndex.value >= 0 && data.MahlZeitIndex.value < kMealCount)
        inputs.mealIndex = data.MahlZeitIndex.value;
    SetIfPresent(inputs.drinkTime, kDrinkTimeMask, data.TrinkZeit);
    SetIfPresent(inputs.volume[0], kDrinkMask, data.Getr1_V);
    SetIfPresent(inputs.percent[0], kDrinkMask, data.Getr1_P);
    SetIfPresent(inputs.volume[1], kDrinkMask, data.Getr2_V);
    SetIfPresent(inputs.percent[1], kDrinkMask, data.Getr2_P);
    SetIfPresent(inputs.volume[2], kDrinkMask, data.Getr3_V);
    SetIfPresent(inputs.percent[2], kDrinkMask, data.Getr3_P);
    // A start time that is no clock time is ignored like a missing key: the field keeps its time.
    if (data.StartZeit.present) {
        if (const std::optional<QString> start = StartTimeFieldText(FromFileText(data.StartZeit.value)))
            inputs.startTime = *start;
    }
    ReadBackCalcFields(data, inputs.backCalc);
    ReadReportParties(data, inputs.report);
    LawAndBreathFromSession(data, inputs);
    if (data.Verlauf.present)
        inputs.log = LogFromSession(data.Verlauf.value);
    if (data.Nachtrunk.present)
        inputs.backCalc.afterDrinks = LogFromSession(data.Nachtrunk.value, false);
    if (data.VerlaufAktiv.present)
        inputs.logInUse = data.VerlaufAktiv.value != 0;
    if (data.Resorptionsdefizit.present)
        inputs.deficit = data.Resorptionsdefizit.value != 0;
    return inputs;
}

SessionData SessionFromInputs(const CalcInputs& inputs) {
    SessionData data;
    data.Datum.value = ToFileText(inputs.date);
    data.Mode.value = inputs.mode;
    data.Name.value = ToFileText(inputs.name);
    data.Gewicht.value = ToFileText(inputs.mass);
    data.Groesse.value = ToFileText(inputs.height);
    data.Alter.value = ToFileText(inputs.age);
    data.Geschlecht.value = inputs.female ? 1 : 0;
    data.MahlZeitIndex.value = inputs.mealIndex;
    data.TrinkZeit.value = ToFileText(inputs.drinkTime);
    data.Getr1_V.value = ToFileText(inputs.volume[0]);
    data.Getr1_P.value = ToFileText(inputs.percent[0]);
    data.Getr2_V.value = ToFileText(inputs.volume[1]);
    data.Getr2_P.value = ToFileText(inputs.percent[1]);
    data.Getr3_V.value = ToFileText(inputs.volume[2]);
    data.Getr3_P.value = ToFileText(inputs.percent[2]);
    data.StartZeit.value = ToFileText(inputs.startTime);
    data.BackCalcIncident.value = ToFileText(inputs.backCalc.incident);
    data.BackCalcSample.value = ToFileText(inputs.backCalc.sample);
    data.BackCalcMeasured.value = ToFileText(inputs.backCalc.measured);
    data.BackCalcDrinkingEnd.value = ToFileText(inputs.backCalc.drinkingEnd);
    data.BackCalcFileNumber.value = ToFileText(inputs.backCalc.fileNumber);
    data.Verlauf.value = LogToSession(inputs.log);
    data.VerlaufAktiv.value = inputs.logInUse ? 1 : 0;
    data.Resorptionsdefizit.value = inputs.deficit ? 1 : 0;
    data.Nachtrunk.value = LogToSession(inputs.backCalc.afterDrinks);
    data.BackCalcSample2.value = ToFileText(inputs.backCalc.sample2);
    data.BackCalcMeasured2.value = ToFileText(inputs.backCalc.measured2);
    data.BackCalcSerum.value = inputs.backCalc.serum ? 1 : 0;
    data.GutachterName.value = ToFileText(inputs.report.expertName);
    data.GutachterTitel.value = ToFileText(inputs.report.expertTitle);
    data.GutachterAnschrift.value = ToFileText(inputs.report.expertAddress);
    data.GutachtenEmpfaenger.value = ToFileText(inputs.report.addressee);
    data.GutachtenOrt.value = ToFileText(inputs.report.place);
    data.GutachtenDatum.value = ToFileText(inputs.report.date);
    data.GewichtBis.value = ToFileText(inputs.massTo);
    data.Rechtsordnung.value = ToFileText(inputs.law);
    data.AakZeit.value = ToFileText(inputs.breath.time);
    data.AakWert1.value = ToFileText(inputs.breath.value1);
    data.AakWert2.value = ToFileText(inputs.breath.value2);
    return data;
}
