/*
 * Turns the typed fields of the back-calculation and of the drinking amount into numbers for the
 * engine, stopping at the first field that cannot be read. ReadBackCalcRequest has the main fields
 * parsed first, then reads the filled drink rows, and last checks the days with those drinks
 * included. ReadAmountRequest reads its three texts in turn and then tries the engine's amount
 * rules, whose refusal does not hold back the input.
 */
#include "request/back_calc_request.h"

#include "request/decimal_text.h"

namespace {

// A clock field of blanks and colons counts as empty. A row with only an amount typed is not
// empty, so it is read and then refused for its missing begin.
bool IsEmptyRow(const DrinkLogRow& row) {
    return IsBlankClockTime(row.begin.toStdString()) && IsBlankClockTime(row.end.toStdString()) &&
           row.litres.trimmed().isEmpty() && row.percent.trimmed().isEmpty();
}

// One row's drink, or the refusal of a clock time of it.
std::optional<AfterDrink> ReadAfterDrink(const DrinkLogRow& row, int index, BackCalcRefusal& refusal) {
    // Field and row are filled in before anything is checked and stay in `refusal` after a good
    // row too; the empty return value alone tells of a refusal.
    refusal.field = BackCalcField::AfterDrink;
    refusal.drink = index;
    const ClockParse begin = ParseClockTime(row.begin.toStdString());
    const std::string endText = row.end.toStdString();
    const ClockParse end = ParseClockTime(endText);
    // The begin is required. The end may stay blank, but once something is typed there it must be
    // readable. Where both are bad, the begin is reported.
    if (!begin.minute || (!IsBlankClockTime(endText) && !end.minute)) {
        refusal.code = !begin.minute ? begin.refusal : end.refusal;
        // TrimBlanks gives a view into a temporary string here, so the text is copied within the
        // same expression.
        refusal.text = std::string(TrimBlanks(!begin.minute ? row.begin.toStdString() : endText));
        return std::nullopt;
    }
    return AfterDrink{*begin.minute, end.minute, ParseDecimalText(row.litres).value_or(-1.0),
                      ParseDecimalText(row.percent).value_or(-1.0)};
}

} // namespace

BackCalcTexts BackCalcTextsOf(const CalcInputs::BackCalcFields& fields) {
    return {fields.incident.toStdString(),
            fields.sample.toStdString(),
            fields.measured.toStdString(),
            fields.drinkingEnd.toStdString(),
            fields.sample2.toStdString(),
            fields.measured2.toStdString(),
            fields.serum};
}

std::optional<BackCalcRequest> ReadBackCalcRequest(const CalcInputs::BackCalcFields& fields,
                                                   BackCalcRefusal& refusal) {
    const std::optional<BackCalcInput> input = ParseBackCalcInput(BackCalcTextsOf(fields), refusal);
    if (!input)
        return std::nullopt;
    BackCalcRequest request{*input, {}, {}};
    for (std::size_t r = 0; r < fields.afterDrinks.size(); ++r) {
        if (IsEmptyRow(fields.afterDrinks[r]))
            continue;
        const std::optional<AfterDrink> drink =
            ReadAfterDrink(fields.afterDrinks[r], static_cast<int>(r), refusal);
        if (!drink)
            return std::nullopt;
        // Both vectors grow together, so an index means the same drink in each. With rows 0 and 2
        // filled, `rows` is {0, 2}, and a refusal of drink 1 is changed below to name row 2.
        request.afterDrinks.push_back(*drink);
        request.rows.push_back(static_cast<int>(r));
    }
    if (std::optional<BackCalcRefusal> days = CheckBackCalcDays(request.input, request.afterDrinks)) {
        // The rules count the drinks given; the refusal names the row.
        if (days->field == BackCalcField::AfterDrink && days->drink >= 0 &&
            days->drink < static_cast<int>(request.rows.size()))
            days->drink = request.rows[static_cast<std::size_t>(days->drink)];
        refusal = *days;
        return std::nullopt;
    }
    return request;
}

std::optional<AmountInput> ReadAmountRequest(const AmountTexts& texts,
                                             std::optional<BackCalcRefusal>& refusal,
                                             std::optional<AmountRefusalCode>& amountRefusal) {
    const auto refuse = [&](BackCalcField field, BackCalcRefusalCode code, const QString& text) {
        BackCalcRefusal& r = refusal.emplace();
        r.field = field;
        r.code = code;
        r.text = std::string(TrimBlanks(text.toStdString()));
        return std::optional<AmountInput>();
    };
    // The lab's single values are read as the back-calculation reads them; one value keeps two
    // decimals.
    std::optional<MeasuredReading> reading;
    // Several values such as "1,12 1,14" may have three decimals each and are read as whole blood,
    // not serum. A lone value goes to ParseMeasuredValue instead, which refuses "1,234" for its
    // third decimal.
    if (HasSingleValues(texts.measured.toStdString())) {
        BackCalcRefusal r;
        reading = ParseMeasuredReading(texts.measured.toStdString(), false, BackCalcField::Measured, r);
        if (!reading) {
            refusal = r;
            return std::nullopt;
        }
    }
    BackCalcRefusalCode code = BackCalcRefusalCode::MeasuredInvalid;
    const std::optional<int> measured = reading ? std::optional<int>(reading->minimumStart)
                                                : ParseMeasuredValue(texts.measured.toStdString(), &code);
    if (!measured)
        return refuse(BackCalcField::Measured, code, texts.measured);
    const ClockParse sample = ParseClockTime(texts.sample.toStdString());
    if (!sample.minute)
        return refuse(BackCalcField::Sample, sample.refusal, texts.sample);
    const ClockParse start = ParseClockTime(texts.drinkingStart.toStdString());
    if (!start.minute)
        return refuse(BackCalcField::DrinkingStart, start.refusal, texts.drinkingStart);
    const AmountInput input{*measured, *sample.minute, *start.minute, reading};
    // Range and times are checked before the person is known; a stand-in person passes that step.
    const AmountOutcome check = DrinkingAmount(input, WidmarkRange{1.0, 1.0, 1.0});
    amountRefusal = check.refusal;
    return input;
}
