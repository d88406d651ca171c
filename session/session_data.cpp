#include "session/session_data.h"

#include "engine/file_bytes.h"
#include "engine/keyed_file.h"
#include "session/memory_stream.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdlib>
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

// `line` is the value line's first piece. A protected text of 80 characters or more fills it with
// the blank and its first 79 characters; its 80th character is the first of the next piece.
std::string DecodeText(std::string line, std::string_view next) {
    if (!line.empty() && line[0] == ' ' && IsProtectedShape(line)) {
        line.erase(line.begin());
        if (line.size() == kTextSlot - 2 && !next.empty() && next != "\n" && next != "\r\n") {
            line += next[0];
        }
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

void WriteSwitch(FILE* stream, const char* key, int32_t value) {
    WriteKeyValues(stream, &value, key, 1, 'i', 1);
}

void WriteCase(FILE* stream, const SessionData& data) {
    if (!SessionCaseSet(data)) {
        return;
    }
    WriteSwitch(stream, "[Verlauf_Aktiv]", data.VerlaufAktiv.value);
    WriteSwitch(stream, "[Resorptionsdefizit]", data.Resorptionsdefizit.value);
    std::vector<SessionDrink> rows = data.Nachtrunk.value;
    if (rows.size() > static_cast<std::size_t>(kSessionMaxAfterDrinks)) {
        rows.resize(kSessionMaxAfterDrinks);
    }
    WriteDrinks(stream, kAfterDrinkPrefix, rows);
    WriteText(stream, "[RR_Blutentnahme2]", data.BackCalcSample2.value);
    WriteText(stream, "[RR_Messwert2]", data.BackCalcMeasured2.value);
    WriteSwitch(stream, "[RR_Serum]", data.BackCalcSerum.value);
}

// One text entry as the fifteen are read; false when the file lacks it.
bool ReadText(std::string_view text, const char* key, std::string& value) {
    std::array<char, kTextSlot> slot{};
    std::size_t end = 0;
    if (ReadKeyValues(text, slot.data(), key, 1, 's', &end) != 1) {
        return false;
    }
    slot.back() = '\0';
    std::string line = slot.data();
    std::string_view next;
    if (line.size() == kTextSlot - 1) {
        next = NextKeyedPiece(text, end);
    }
    value = DecodeText(std::move(line), next);
    return true;
}

// The drinks under `prefix`, at most `most` of them, `count` as the file claims it.
void ReadDrinks(std::string_view text, const char* prefix, int32_t count, int32_t most,
                SessionField<std::vector<SessionDrink>>& field) {
    std::vector<SessionDrink>& log = field.value;
    field.present = true;
    log.clear();
    std::size_t stored = 0;
    for (int32_t i = 0; i < count && i < most; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // A drink that lacks an entry keeps its place with that text empty, so that it is shown,
        // refused by name and written back rather than dropped.
        SessionDrink drink;
        bool any = false;
        for (auto [part, value] :
             {std::pair{"Beginn", &drink.Beginn}, std::pair{"Ende", &drink.Ende}, std::pair{"V", &drink.V},
              std::pair{"P", &drink.P}, std::pair{"Name", &drink.Name}}) {
            any = ReadText(text, LogKey(prefix, n, part).c_str(), *value) || any;
        }
        log.push_back(std::move(drink));
        if (any) {
            stored = log.size();
        }
    }
    // A count beyond the last drink with any entry names drinks that were never written.
    log.resize(stored);
}

void ReadLog(std::string_view text, SessionField<std::vector<SessionDrink>>& field) {
    int32_t count = 0;
    if (ReadKeyValues(text, &count, "[Verlauf_Anzahl]", 1, 'i') != 1) {
        return;
    }
    ReadDrinks(text, kLogPrefix, count, kSessionMaxDrinks, field);
}

// One whole number of the case's entries, its value line taken strictly: digits only, blanks around
// them allowed. Nothing when the file lacks the key; a damaged line is noted and gives nothing.
std::optional<int32_t> ReadCaseNumber(std::string_view text, const char* key, int32_t most,
                                      SessionData& data) {
    std::string line;
    if (!ReadText(text, key, line)) {
        return std::nullopt;
    }
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    const std::string digits =
        first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    const bool number =
        !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos;
    if (!number || std::atoi(digits.c_str()) > most) {
        data.damaged.emplace_back(key, line);
        return std::nullopt;
    }
    return std::atoi(digits.c_str());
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
    if (const std::optional<int32_t> count =
            ReadCaseNumber(text, "[RR_Nachtrunk_Anzahl]", kSessionMaxAfterDrinks, data)) {
        ReadDrinks(text, kAfterDrinkPrefix, *count, kSessionMaxAfterDrinks, data.Nachtrunk);
    }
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
    ReadLog(text, data.Verlauf);
    ReadCase(text, data);
    ReadReportEntries(text, data);
}

bool SessionReportSet(const SessionData& data) {
    bool set = false;
    ForEachReportEntry(data, [&set](const char*, const SessionField<std::string>& field) {
        set = set || !field.value.empty();
    });
    return set;
}

bool SessionCaseSet(const SessionData& data) {
    return data.VerlaufAktiv.value != 0 || data.Resorptionsdefizit.value != 0 ||
           !data.Nachtrunk.value.empty() || !data.BackCalcSample2.value.empty() ||
           !data.BackCalcMeasured2.value.empty() || data.BackCalcSerum.value != 0;
}

bool SessionTextRecognised(std::string_view text, const SessionData& read) {
    if (text.empty()) {
        return true;
    }
    bool known = read.Verlauf.present || read.Nachtrunk.present || read.VerlaufAktiv.present;
    ForEachReportEntry(read, [&known](const char*, const auto& field) { known = known || field.present; });
    ForEachEntry(read, [&known](const char*, const auto& field) { known = known || field.present; });
    // The head as every writer leaves it: text without NUL bytes, its first line that is not empty
    // a comment or a key line.
    const std::string_view head = text.substr(0, 4096);
    const auto first = head.find_first_not_of("\r\n");
    const bool headIntact = head.find('\0') == std::string_view::npos &&
                            (first == std::string_view::npos || head[first] == '#' || head[first] == '[');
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
