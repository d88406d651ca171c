#include "session/session_data.h"

#include "engine/file_bytes.h"
#include "engine/keyed_file.h"
#include "session/memory_stream.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

// One value line of the keyed format holds at most 80 characters; the reader stores them
// with a terminating NUL in one 81-byte slot.
constexpr std::size_t kTextSlot = 81;

// Calls visit(key, field) for every entry in file order; works for const and non-const data.
template <class Data, class Visit> void ForEachEntry(Data& d, Visit visit) {
    visit("[Datum]", d.Datum);
    visit("[Mode]", d.Mode);
    visit("[Name]", d.Name);
    visit("[Gewicht]", d.Gewicht);
    visit("[Groesse]", d.Groesse);
    visit("[Alter]", d.Alter);
    visit("[Geschlecht]", d.Geschlecht);
    visit("[MahlZeitIndex]", d.MahlZeitIndex);
    visit("[TrinkZeit]", d.TrinkZeit);
    visit("[Getr1_V]", d.Getr1_V);
    visit("[Getr1_P]", d.Getr1_P);
    visit("[Getr2_V]", d.Getr2_V);
    visit("[Getr2_P]", d.Getr2_P);
    visit("[Getr3_V]", d.Getr3_V);
    visit("[Getr3_P]", d.Getr3_P);
    visit("[StartZeit]", d.StartZeit);
    visit("[RR_Tatzeit]", d.BackCalcIncident);
    visit("[RR_Blutentnahme]", d.BackCalcSample);
    visit("[RR_Messwert]", d.BackCalcMeasured);
    visit("[RR_Trinkende]", d.BackCalcDrinkingEnd);
    visit("[RR_Aktenzeichen]", d.BackCalcFileNumber);
}

// True for texts that are blanks only, or blanks followed by "#" or "[": the texts that need (or,
// read back, carry) the protecting leading blank described in session_data.h.
bool IsProtectedShape(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos || text[first] == '#' || text[first] == '[';
}

std::string EncodeText(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    if (IsProtectedShape(text)) {
        text.insert(text.begin(), ' ');
    }
    // A text longer than one value line is written whole, but readers take its 81st, 161st...
    // character as the start of a line of its own; a "[" there could pass for a key line of a
    // later entry and take over that entry's value, so it is written as "(" instead. A "[" that
    // ends the line stays: alone it matches no key.
    for (std::size_t i = kTextSlot - 1; i + 1 < text.size(); i += kTextSlot - 1) {
        if (text[i] == '[') {
            text[i] = '(';
        }
    }
    return text;
}

// `line` is the whole value line.
std::string DecodeText(std::string line) {
    if (!line.empty() && line[0] == ' ' && IsProtectedShape(line)) {
        line.erase(line.begin());
    }
    return line;
}

// The drink log's keys "[Verlauf<i>_…]" and the post-incident drinks' "[RR_Nachtrunk<i>_…]".
constexpr const char* kLogPrefix = "[Verlauf";
constexpr const char* kAfterDrinkPrefix = "[RR_Nachtrunk";

std::string LogKey(const char* prefix, std::size_t drink, const char* part) {
    return prefix + std::to_string(drink + 1) + "_" + part + "]";
}
std::string CountKey(const char* prefix) {
    return std::string(prefix) + "_Anzahl]";
}

void WriteText(FILE* stream, const std::string& key, const std::string& text) {
    const std::string stored = EncodeText(text);
    WriteKeyValues(stream, stored.c_str(), key.c_str(), 1, 's', 1);
}

void WriteDrinks(FILE* stream, const char* prefix, const std::vector<SessionDrink>& log) {
    const int32_t count = static_cast<int32_t>(log.size());
    WriteKeyValues(stream, &count, CountKey(prefix).c_str(), 1, 'i', 1);
    for (std::size_t i = 0; i < log.size(); ++i) {
        WriteText(stream, LogKey(prefix, i, "Beginn"), log[i].Beginn);
        WriteText(stream, LogKey(prefix, i, "Ende"), log[i].Ende);
        WriteText(stream, LogKey(prefix, i, "V"), log[i].V);
        WriteText(stream, LogKey(prefix, i, "P"), log[i].P);
        WriteText(stream, LogKey(prefix, i, "Name"), log[i].Name);
    }
}

// A switch still at its initial value whose entry could not be used is written back as it stood.
void WriteSwitch(FILE* stream, const char* key, int32_t value, const SessionData& data) {
    for (const auto& [damagedKey, line] : data.damaged) {
        if (value == 0 && damagedKey == key) {
            WriteText(stream, key, line);
            return;
        }
    }
    WriteKeyValues(stream, &value, key, 1, 'i', 1);
}

void WriteCase(FILE* stream, const SessionData& data) {
    if (!SessionCaseSet(data)) {
        return;
    }
    WriteSwitch(stream, "[Verlauf_Aktiv]", data.VerlaufAktiv.value, data);
    WriteSwitch(stream, "[Resorptionsdefizit]", data.Resorptionsdefizit.value, data);
    // Every row is written, also beyond the rows the back-calculation takes: it refuses them by name.
    WriteDrinks(stream, kAfterDrinkPrefix, data.Nachtrunk.value);
    WriteText(stream, "[RR_Blutentnahme2]", data.BackCalcSample2.value);
    WriteText(stream, "[RR_Messwert2]", data.BackCalcMeasured2.value);
    WriteSwitch(stream, "[RR_Serum]", data.BackCalcSerum.value, data);
}

// One text entry as the fifteen are read; false when the file lacks it. The value is the whole
// line: a line longer than one piece goes on in the pieces after it, up to its line end (readers
// that take the first piece alone see its first 80 characters).
bool ReadText(std::string_view text, const char* key, std::string& value) {
    std::array<char, kTextSlot> slot{};
    std::size_t end = 0;
    if (ReadKeyValues(text, slot.data(), key, 1, 's', &end) != 1) {
        return false;
    }
    slot.back() = '\0';
    std::string line = slot.data();
    if (line.size() == kTextSlot - 1) {
        for (std::string_view piece = NextKeyedPiece(text, end); !piece.empty();
             piece = NextKeyedPiece(text, end)) {
            const std::size_t lineEnd = piece.find_first_of("\r\n");
            line.append(piece.substr(0, lineEnd));
            if (lineEnd != std::string_view::npos) {
                break;
            }
        }
    }
    value = DecodeText(std::move(line));
    return true;
}

// A whole number as the case's entries hold it: digits only (at most nine), blanks around them.
std::optional<int32_t> StrictNumber(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    const std::string digits =
        first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<int32_t>(std::atoi(digits.c_str()));
}

// Where the rows under a prefix stand: by row number from 1, the first key line of each part.
constexpr std::array<const char*, 5> kRowParts = {"Beginn", "Ende", "V", "P", "Name"};
struct RowPlace {
    std::array<std::size_t, kRowParts.size()> at;
    std::array<bool, kRowParts.size()> repeated;
};
using RowPlaces = std::map<int32_t, RowPlace>;

// The row number and part of a key line that begins "[<prefix><row>_<part>]", counted from 1.
std::optional<std::pair<int32_t, std::size_t>> RowKeyOf(std::string_view rest) {
    std::size_t digits = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') {
        ++digits;
    }
    // Rows are written without leading zeros; "[Verlauf01_V]" is no key of row 1 for any reader.
    if (digits == 0 || digits > 9 || rest[0] == '0' || digits >= rest.size() || rest[digits] != '_') {
        return std::nullopt;
    }
    const auto row = static_cast<int32_t>(std::atoi(std::string(rest.substr(0, digits)).c_str()));
    rest.remove_prefix(digits + 1);
    for (std::size_t k = 0; k < kRowParts.size(); ++k) {
        if (rest.starts_with(std::string(kRowParts[k]) + "]")) {
            return std::pair{row, k};
        }
    }
    return std::nullopt;
}

// Every row stored under `prefix`, whatever its count says: one pass over the file.
RowPlaces StoredRows(std::string_view text, const char* prefix) {
    RowPlaces rows;
    const std::string_view head(prefix);
    ForEachKeyPiece(text, head, [&](std::size_t start) {
        if (const auto key = RowKeyOf(text.substr(start + head.size(), 24))) {
            auto [place, added] = rows.try_emplace(key->first);
            if (added) {
                place->second.at.fill(std::string_view::npos);
                place->second.repeated.fill(false);
            }
            std::size_t& at = place->second.at[key->second];
            place->second.repeated[key->second] = at != std::string_view::npos;
            at = at == std::string_view::npos ? start : at;
        }
        return true;
    });
    return rows;
}

// Empty rows kept between stored rows to keep their numbers; a file whose numbers leave wider gaps
// keeps its rows in their order, numbered afresh.
constexpr std::size_t kMostEmptyRows = 1000;

// The rows under `prefix`: every stored row is kept, whatever the count says; a row that lacks an
// entry keeps its place with that text empty, so that it is shown, refused by name and written
// back rather than dropped. A count that does not agree with the rows is noted.
void ReadDrinks(std::string_view text, const char* prefix, SessionField<std::vector<SessionDrink>>& field,
                SessionData& data) {
    const std::string countKey = CountKey(prefix);
    std::string countLine;
    const bool counted = ReadText(text, countKey.c_str(), countLine);
    const RowPlaces places = StoredRows(text, prefix);
    if (!counted && places.empty()) {
        return;
    }
    std::vector<SessionDrink>& log = field.value;
    field.present = true;
    log.clear();
    const bool placed =
        places.empty() || static_cast<std::size_t>(places.rbegin()->first) <= places.size() + kMostEmptyRows;
    for (const auto& [row, place] : places) {
        if (placed) {
            log.resize(static_cast<std::size_t>(row) - 1);
        }
        SessionDrink drink;
        std::array<std::string*, kRowParts.size()> values = {&drink.Beginn, &drink.Ende, &drink.V, &drink.P,
                                                             &drink.Name};
        for (std::size_t k = 0; k < kRowParts.size(); ++k) {
            const std::string key = LogKey(prefix, static_cast<std::size_t>(row) - 1, kRowParts[k]);
            if (place.at[k] != std::string_view::npos) {
                ReadText(text.substr(place.at[k]), key.c_str(), *values[k]);
            }
            if (place.repeated[k]) {
                data.repeated.push_back(key);
            }
        }
        log.push_back(std::move(drink));
    }
    const std::optional<int32_t> count = counted ? StrictNumber(countLine) : std::nullopt;
    if (!count || static_cast<std::size_t>(*count) != log.size() || !placed) {
        data.rowCounts.push_back({countKey, countLine, counted, log.size()});
    }
}

// One whole number of the case's entries, its value line taken strictly: digits only, blanks around
// them allowed. Nothing when the file lacks the key; a damaged line is noted and gives nothing.
std::optional<int32_t> ReadCaseNumber(std::string_view text, const char* key, int32_t most,
                                      SessionData& data) {
    std::string line;
    if (!ReadText(text, key, line)) {
        return std::nullopt;
    }
    const std::optional<int32_t> number = StrictNumber(line);
    if (!number || *number > most) {
        data.damaged.emplace_back(key, line);
        return std::nullopt;
    }
    return number;
}

void ReadSwitch(std::string_view text, const char* key, SessionField<int32_t>& field, SessionData& data) {
    if (const std::optional<int32_t> value = ReadCaseNumber(text, key, 1, data)) {
        field.value = *value;
        field.present = true;
    }
}

void ReadCase(std::string_view text, SessionData& data) {
    ReadSwitch(text, "[Verlauf_Aktiv]", data.VerlaufAktiv, data);
    ReadSwitch(text, "[Resorptionsdefizit]", data.Resorptionsdefizit, data);
    ReadDrinks(text, kAfterDrinkPrefix, data.Nachtrunk, data);
    data.BackCalcSample2.present =
        ReadText(text, "[RR_Blutentnahme2]", data.BackCalcSample2.value) || data.BackCalcSample2.present;
    data.BackCalcMeasured2.present =
        ReadText(text, "[RR_Messwert2]", data.BackCalcMeasured2.value) || data.BackCalcMeasured2.present;
    ReadSwitch(text, "[RR_Serum]", data.BackCalcSerum, data);
}

// The report's texts in their order, for writing and reading alike.
template <class Data, class Visit> void ForEachReportEntry(Data& d, Visit visit) {
    visit("[Gutachter_Name]", d.GutachterName);
    visit("[Gutachter_Titel]", d.GutachterTitel);
    visit("[Gutachter_Anschrift]", d.GutachterAnschrift);
    visit("[Gutachten_Empfaenger]", d.GutachtenEmpfaenger);
    visit("[Gutachten_Ort]", d.GutachtenOrt);
    visit("[Gutachten_Datum]", d.GutachtenDatum);
}

void WriteReportEntries(FILE* stream, const SessionData& data) {
    if (!SessionReportSet(data)) {
        return;
    }
    ForEachReportEntry(data, [stream](const char* key, const SessionField<std::string>& field) {
        WriteText(stream, key, field.value);
    });
}

void ReadReportEntries(std::string_view text, SessionData& data) {
    ForEachReportEntry(data, [text](const char* key, SessionField<std::string>& field) {
        field.present = ReadText(text, key, field.value) || field.present;
    });
}

// The country and the breath test, for writing and reading alike.
template <class Data, class Visit> void ForEachLawEntry(Data& d, Visit visit) {
    visit("[Rechtsordnung]", d.Rechtsordnung);
    visit("[AAK_Zeit]", d.AakZeit);
    visit("[AAK_Wert1]", d.AakWert1);
    visit("[AAK_Wert2]", d.AakWert2);
}

void WriteLawEntries(FILE* stream, const SessionData& data) {
    if (data.Rechtsordnung.value != "de") {
        WriteText(stream, "[Rechtsordnung]", data.Rechtsordnung.value);
    }
    if (data.AakZeit.value.empty() && data.AakWert1.value.empty() && data.AakWert2.value.empty()) {
        return;
    }
    WriteText(stream, "[AAK_Zeit]", data.AakZeit.value);
    WriteText(stream, "[AAK_Wert1]", data.AakWert1.value);
    WriteText(stream, "[AAK_Wert2]", data.AakWert2.value);
}

void ReadLawEntries(std::string_view text, SessionData& data) {
    ForEachLawEntry(data, [text](const char* key, SessionField<std::string>& field) {
        field.present = ReadText(text, key, field.value) || field.present;
    });
}

// Keys that stand more than once: every reader takes the first, so the others would be lost
// unseen. The rows' keys are noted as their rows are read.
void NoteRepeatedKeys(std::string_view text, SessionData& data) {
    std::vector<std::string> keys;
    ForEachEntry(data, [&keys](const char* key, const auto&) { keys.emplace_back(key); });
    ForEachReportEntry(data, [&keys](const char* key, const auto&) { keys.emplace_back(key); });
    ForEachLawEntry(data, [&keys](const char* key, const auto&) { keys.emplace_back(key); });
    for (const char* key :
         {"[Verlauf_Anzahl]", "[Verlauf_Aktiv]", "[Resorptionsdefizit]", "[RR_Nachtrunk_Anzahl]",
          "[RR_Blutentnahme2]", "[RR_Messwert2]", "[RR_Serum]", "[GewichtBis]"}) {
        keys.emplace_back(key);
    }
    for (const std::string& key : keys) {
        int found = 0;
        ForEachKeyPiece(text, key, [&found](std::size_t) { return ++found < 2; });
        if (found > 1) {
            data.repeated.push_back(key);
        }
    }
}

} // namespace

bool WriteSessionEntries(FILE* stream, const SessionData& data) {
    if (stream == nullptr) {
        return false;
    }
    WriteKeyValues(stream, "#  wird automatisch erstellt", "#  Zecholin Masken Initialisierung", 1, 's', 0);
    ForEachEntry(data, [stream](const char* key, const auto& field) {
        using T = std::decay_t<decltype(field.value)>;
        if constexpr (std::is_same_v<T, std::string>) {
            const std::string stored = EncodeText(field.value);
            WriteKeyValues(stream, stored.c_str(), key, 1, 's', 1);
        } else {
            const int32_t value = field.value;
            WriteKeyValues(stream, &value, key, 1, 'i', 1);
        }
    });
    if (!data.Verlauf.value.empty()) {
        WriteDrinks(stream, kLogPrefix, data.Verlauf.value);
    }
    WriteCase(stream, data);
    WriteReportEntries(stream, data);
    if (!data.GewichtBis.value.empty()) {
        WriteText(stream, "[GewichtBis]", data.GewichtBis.value);
    }
    WriteLawEntries(stream, data);
    const bool flushed = std::fflush(stream) == 0;
    return flushed && std::ferror(stream) == 0;
}

std::string SessionFileBytes(const SessionData& data) {
    MemoryStream memory;
    if (memory.stream() == nullptr) {
        throw std::bad_alloc();
    }
    WriteSessionEntries(memory.stream(), data);
    return memory.Take();
}

SafeWriteResult WriteSessionData(const std::string& fileName, const SessionData& data) {
    return SafeWriteFile(fileName, SessionFileBytes(data));
}

SafeWriteResult WriteSessionDataAt(int folderFd, const std::string& fileName, const SessionData& data) {
    return SafeWriteFileAt(folderFd, fileName, SessionFileBytes(data));
}

void ReadSessionEntries(std::string_view text, SessionData& data) {
    ForEachEntry(data, [text](const char* key, auto& field) {
        using T = std::decay_t<decltype(field.value)>;
        if constexpr (std::is_same_v<T, std::string>) {
            field.present = ReadText(text, key, field.value) || field.present;
        } else {
            int32_t value = 0;
            if (ReadKeyValues(text, &value, key, 1, 'i') == 1) {
                field.value = value;
                field.present = true;
            }
        }
    });
    ReadDrinks(text, kLogPrefix, data.Verlauf, data);
    ReadCase(text, data);
    ReadReportEntries(text, data);
    data.GewichtBis.present =
        ReadText(text, "[GewichtBis]", data.GewichtBis.value) || data.GewichtBis.present;
    ReadLawEntries(text, data);
    NoteRepeatedKeys(text, data);
}

bool SessionReportSet(const SessionData& data) {
    bool set = false;
    ForEachReportEntry(data, [&set](const char*, const SessionField<std::string>& field) {
        set = set || !field.value.empty();
    });
    return set;
}

bool SessionCaseSet(const SessionData& data) {
    return !data.damaged.empty() || data.VerlaufAktiv.value != 0 || data.Resorptionsdefizit.value != 0 ||
           !data.Nachtrunk.value.empty() || !data.BackCalcSample2.value.empty() ||
           !data.BackCalcMeasured2.value.empty() || data.BackCalcSerum.value != 0;
}

bool SessionTextRecognised(std::string_view text, const SessionData& read) {
    if (text.empty()) {
        return true;
    }
    bool known = read.Verlauf.present || read.Nachtrunk.present || read.VerlaufAktiv.present ||
                 read.GewichtBis.present;
    ForEachReportEntry(read, [&known](const char*, const auto& field) { known = known || field.present; });
    ForEachLawEntry(read, [&known](const char*, const auto& field) { known = known || field.present; });
    ForEachEntry(read, [&known](const char*, const auto& field) { known = known || field.present; });
    // The head as every writer leaves it: text without NUL bytes, its first line that is not empty
    // a comment or a key line.
    // A NUL byte anywhere would end the value it stands in, unseen: such a file is no text of ours.
    const auto first = text.find_first_not_of("\r\n");
    const bool headIntact = text.find('\0') == std::string_view::npos &&
                            (first == std::string_view::npos || text[first] == '#' || text[first] == '[');
    return known && headIntact;
}

bool ReadSessionData(const std::string& fileName, SessionData& data, bool* recognised) {
    // Read once into memory and searched there; a FIFO, device or folder counts as no file and
    // is never waited on.
    FileBytes bytes;
    if (!ReadRegularFile(fileName.c_str(), bytes)) {
        return false;
    }
    ReadSessionEntries(bytes.view(), data);
    if (recognised != nullptr) {
        *recognised = SessionTextRecognised(bytes.view(), data);
    }
    return true;
}
