#pragma once

// The session data file: the inputs of the main window under fifteen keys and the start time
// after them, one value line each, in the keyed text format of engine/keyed_file.h. This layer knows no
// widgets; the window fills a SessionData from its controls and applies one read back to them.

#include "platform/safe_write.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One value of the file. `present` is set by the reader when the file held the key with a
// value line; the writer ignores it and writes every value.
template <class T> struct SessionField {
    T value{};
    bool present = false;
};

// Texts are Windows-1252 bytes exactly as the controls report them (after conversion with
// session/cp1252.h), decimal commas and mask literals included; nothing is parsed here.
// The initial values are the window's design values.
//
// Stored form of texts: the keyed reader skips empty lines and lines beginning with "#", and takes
// a line beginning with a key ("[Getr1_V]") for that key's entry, so such texts written unchanged
// would make the reader take another line as their value. An empty text, a text of blanks only,
// and a text whose first character after any blanks is "#" or "[" are therefore stored with one
// extra leading blank ("#1" as " #1", "[Getr1_V] Kneipe" as " [Getr1_V] Kneipe"), and a value
// line of that shape loses one leading blank on reading; every other text is stored as it is.
// This maps texts to value lines one to one, and older readers still see a value line instead of
// skipping to the next key. A protected text of 80 characters gets an 81-character line; its last
// character is read from the line's second piece, so every text of up to 80 characters comes back
// as itself. Line breaks inside a text would start new lines, even key lines, and are written as
// blanks. Texts of more than 80 characters are written whole and read whole (readers that take a
// line's first 80 characters alone see those).
// A row count ("[Verlauf_Anzahl]", "[RR_Nachtrunk_Anzahl]") that does not agree with the rows stored
// under it: missing, no number, or another number. Every stored row is kept all the same.
struct SessionRowCount {
    std::string key;    // "[Verlauf_Anzahl]"
    std::string stored; // the value line as it stood; empty when the file lacks the count
    bool present = false;
    std::size_t rows = 0; // the rows stored
};

// One drink of the drink log, texts as its table row reports them (Windows-1252 bytes).
struct SessionDrink {
    std::string Beginn; // "19:00"
    std::string Ende;   // empty: drunk at once
    std::string V;      // litres
    std::string P;      // percent by volume
    std::string Name;
};

// Most drinks a log holds; a file that stores more keeps them all, and they are refused where used.
inline constexpr int32_t kSessionMaxDrinks = 50;

struct SessionData {
    SessionField<std::string> Datum{"  .  .    "};
    SessionField<int32_t> Mode{0}; // 0 individual (body water), 1 general Widmark factor
    SessionField<std::string> Name{"N. N."};
    SessionField<std::string> Gewicht{"62"};    // kg
    SessionField<std::string> Groesse{"1,72"};  // m
    SessionField<std::string> Alter{"35"};      // years
    SessionField<int32_t> Geschlecht{0};        // 1 female, 0 male
    SessionField<int32_t> MahlZeitIndex{1};     // meal box index 0..3
    SessionField<std::string> TrinkZeit{"60"};  // drinking period, minutes
    SessionField<std::string> Getr1_V{"01,00"}; // litres
    SessionField<std::string> Getr1_P{"05,00"}; // percent by volume
    SessionField<std::string> Getr2_V{"00,00"};
    SessionField<std::string> Getr2_P{"00,00"};
    SessionField<std::string> Getr3_V{"00,00"};
    SessionField<std::string> Getr3_P{"00,00"};
    // "Start um" as the field reports it ("19:00", " 9:30"); after the fifteen, so that the
    // older entries stay where and as they were.
    SessionField<std::string> StartZeit{"19:00"};
    // The back-calculation dialog's inputs, last in the file: clock times "22:00", the measured
    // value "0,85", the file number as typed. Empty: not given.
    SessionField<std::string> BackCalcIncident{""};
    SessionField<std::string> BackCalcSample{""};
    SessionField<std::string> BackCalcMeasured{""};
    SessionField<std::string> BackCalcDrinkingEnd{""};
    SessionField<std::string> BackCalcFileNumber{""};
    // The drink log, after the fifteen entries: "[Verlauf_Anzahl]", then per drink i from 1
    // "[Verlauf<i>_Beginn]", "[Verlauf<i>_Ende]", "[Verlauf<i>_V]", "[Verlauf<i>_P]",
    // "[Verlauf<i>_Name]". Written only when the log holds a drink, so that files without a log
    // stay as they were. A missing entry of a drink reads as an empty text; the drink is kept, so
    // that what cannot be read is refused by name, never dropped.
    SessionField<std::vector<SessionDrink>> Verlauf; // present: the file has "[Verlauf_Anzahl]"

    // The rest of the case, after every entry above so that those keep their bytes and order:
    // "[Verlauf_Aktiv]" (0 the main window's drinks, 1 the drink log), "[Resorptionsdefizit]" (0/1),
    // "[RR_Nachtrunk_Anzahl]" and per row i from 1 "[RR_Nachtrunk<i>_Beginn]", "_Ende", "_V", "_P",
    // "_Name" (as the log's drinks), "[RR_Blutentnahme2]", "[RR_Messwert2]", "[RR_Serum]" (0/1).
    // Written together, and only when one of them is not its initial value, so that files without
    // a case stay as they were (as the log is written only when it holds a drink).
    SessionField<int32_t> VerlaufAktiv{0};
    SessionField<int32_t> Resorptionsdefizit{0};
    SessionField<std::vector<SessionDrink>> Nachtrunk; // present: the file has "[RR_Nachtrunk_Anzahl]"
    SessionField<std::string> BackCalcSample2{""};
    SessionField<std::string> BackCalcMeasured2{""};
    SessionField<int32_t> BackCalcSerum{0};
    // Who writes the report and for whom, after every entry above: "[Gutachter_Name]",
    // "[Gutachter_Titel]", "[Gutachter_Anschrift]", "[Gutachten_Empfaenger]", "[Gutachten_Ort]",
    // "[Gutachten_Datum]" (as typed, "dd.mm.jjjj"; empty: the day the report is made). Written
    // together, and only when one of them is not empty.
    SessionField<std::string> GutachterName{""};
    SessionField<std::string> GutachterTitel{""};
    SessionField<std::string> GutachterAnschrift{""};
    SessionField<std::string> GutachtenEmpfaenger{""};
    SessionField<std::string> GutachtenOrt{""};
    SessionField<std::string> GutachtenDatum{""};
    // The heaviest weight where the body mass is a range ("[GewichtBis]", kg as typed, "84"); after
    // every entry above, written only when not empty, so that files without a range stay as they
    // were.
    SessionField<std::string> GewichtBis{""};
    // The country whose law the case is judged by, after every entry above: "[Rechtsordnung]" with
    // "de", "at" or "ch" as stored; written only when it is not "de", so that German files stay as
    // they were. A breath test after it: "[AAK_Zeit]" (clock time "22:40"), "[AAK_Wert1]" and
    // "[AAK_Wert2]" (mg/l as typed, "0,249"); written together, and only when one is not empty.
    SessionField<std::string> Rechtsordnung{"de"};
    SessionField<std::string> AakZeit{""};
    SessionField<std::string> AakWert1{""};
    SessionField<std::string> AakWert2{""};
    // The keys of the case's entries that were there but could not be used (a switch other than 0
    // or 1, a count that is no number or beyond the rows), each with the value line as it stood;
    // the reader leaves the item at its initial value. Written back as it stood where the item is
    // still at its initial value, so that a value no one changed stays as stored.
    std::vector<std::pair<std::string, std::string>> damaged = {};
    // The row counts that do not agree with their rows; never written.
    std::vector<SessionRowCount> rowCounts = {};
    // The keys that stand more than once in the file (the first is read); never written.
    std::vector<std::string> repeated = {};
};

// Most post-incident drinks ("Nachtrunk") the back-calculation takes; a file keeps every row.
inline constexpr int32_t kSessionMaxAfterDrinks = 5;

// Whether the report's entries ("[Gutachter_Name]" ...) are written: one of them is not empty.
bool SessionReportSet(const SessionData& data);

// Whether the entries after the drink log are written: one of them is not its initial value.
bool SessionCaseSet(const SessionData& data);

// Writes the comment entry, the fifteen entries and the start time into an open, empty stream and flushes
// it. Returns false when the stream is null or a write or the flush failed.
bool WriteSessionEntries(FILE* stream, const SessionData& data);

// The complete file as written: the comment entry, the fifteen entries and the start time, CR LF line ends.
std::string SessionFileBytes(const SessionData& data);

// Writes the session file through the program's safe writing (platform/safe_write.h): an
// existing file is replaced only by a complete new one and stays as it was on any failure,
// which the result reports with a German message.
SafeWriteResult WriteSessionData(const std::string& fileName, const SessionData& data);
// The same with `fileName` relative to the open folder `folderFd` (the start folder).
SafeWriteResult WriteSessionDataAt(int folderFd, const std::string& fileName, const SessionData& data);

// Reads every key that the file's bytes hold into `data`, setting its `present` flag; keys that
// are missing, or that have no value line before the end, leave their value and flag alone.
void ReadSessionEntries(std::string_view text, SessionData& data);

// Whether `text`, read into `read`, is a session file at all: empty, or holding at least one known
// entry under an intact head (no NUL byte anywhere; the first line that is not empty a comment or a key
// line). A file that is not must never be replaced by the inputs written over it.
bool SessionTextRecognised(std::string_view text, const SessionData& read);

// Reads `fileName` as above. Returns false, changing nothing, when the file cannot be opened or
// is not a regular file (a FIFO is refused at once, never waited on). `recognised`, when given,
// tells whether the file was a session file (SessionTextRecognised).
bool ReadSessionData(const std::string& fileName, SessionData& data, bool* recognised = nullptr);
