#include "session/session_data.h"

#include <algorithm>

#include "engine/keyed_file.h"
#include "session/cp1252.h"
#include "temp_dir.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/finishes_within.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFixtures = ZECHOLIN_SESSION_FIXTURES;

// Every field of the struct with a value that differs from the design value.
SessionData ChangedData() {
    SessionData d;
    d.Datum.value = "24.12.1998";
    d.Mode.value = 1;
    d.Name.value = Utf8ToCp1252("Jürgen Müßig-Öztürk");
    d.Gewicht.value = "95";
    d.Groesse.value = "1,85";
    d.Alter.value = "51";
    d.Geschlecht.value = 1;
    d.MahlZeitIndex.value = 3;
    d.TrinkZeit.value = "120";
    d.Getr1_V.value = "00,50";
    d.Getr1_P.value = "04,80";
    d.Getr2_V.value = "00,20";
    d.Getr2_P.value = "12,50";
    d.Getr3_V.value = "00,04";
    d.Getr3_P.value = "40,00";
    return d;
}

std::vector<std::string> Texts(const SessionData& d) {
    return {d.Datum.value,   d.Name.value,      d.Gewicht.value, d.Groesse.value,
            d.Alter.value,   d.TrinkZeit.value, d.Getr1_V.value, d.Getr1_P.value,
            d.Getr2_V.value, d.Getr2_P.value,   d.Getr3_V.value, d.Getr3_P.value};
}

std::vector<int32_t> Integers(const SessionData& d) {
    return {d.Mode.value, d.Geschlecht.value, d.MahlZeitIndex.value};
}

std::vector<bool> Presence(const SessionData& d) {
    return {d.Datum.present,     d.Mode.present,    d.Name.present,       d.Gewicht.present,
            d.Groesse.present,   d.Alter.present,   d.Geschlecht.present, d.MahlZeitIndex.present,
            d.TrinkZeit.present, d.Getr1_V.present, d.Getr1_P.present,    d.Getr2_V.present,
            d.Getr2_P.present,   d.Getr3_V.present, d.Getr3_P.present};
}

TEST(SessionWriteTest, DesignValuesGiveTheFifteenEntriesByteForByteThenTheStartTime) {
    TempDir dir;
    ASSERT_TRUE(WriteSessionData(dir.file("zecholin.ini"), SessionData{}).ok);
    const std::string written = ReadBytes(dir.file("zecholin.ini"));
    EXPECT_EQ(written, ReadBytes(kFixtures / "zecholin_default.ini"));
    // The forty-eight lines of the fifteen entries as they always were, the start time after them.
    EXPECT_TRUE(
        written.starts_with(ReadBytes(kFixtures / "zecholin_fifteen.ini") + "\r\n[StartZeit]\r\n19:00\r\n"));
}

TEST(SessionStartTimeTest, ComesBackAsWrittenAndIsMissingFromOlderFiles) {
    TempDir dir;
    for (const char* start : {"19:00", " 9:30", "23:59", " 0:05"}) {
        SessionData written = ChangedData();
        written.StartZeit.value = start;
        ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
        SessionData read;
        ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
        EXPECT_EQ(read.StartZeit.value, start);
        EXPECT_TRUE(read.StartZeit.present);
        EXPECT_EQ(Texts(read), Texts(written));
    }
    SessionData old;
    ASSERT_TRUE(ReadSessionData((kFixtures / "zecholin_fifteen.ini").string(), old));
    EXPECT_FALSE(old.StartZeit.present);
    EXPECT_EQ(old.StartZeit.value, "19:00");
    EXPECT_EQ(Presence(old), std::vector<bool>(15, true));
}

TEST(SessionWriteTest, NamesUpToTheLongestTheFileSystemTakes) {
    TempDir dir;
    for (const std::size_t length : {std::size_t{248}, std::size_t{254}, std::size_t{255}}) {
        const std::string name = std::string(length - 4, 'n') + ".ini";
        SCOPED_TRACE(length);
        // A file of that name as such can be created here.
        WriteBytes(dir.path() / name, "alt");
        ASSERT_EQ(ReadBytes(dir.path() / name), "alt");
        ASSERT_TRUE(WriteSessionData(dir.file(name), SessionData{}).ok);
        EXPECT_EQ(ReadBytes(dir.path() / name), ReadBytes(kFixtures / "zecholin_default.ini"));
        std::filesystem::remove(dir.path() / name);
        // A new file of that name, with no temporary file left behind.
        ASSERT_TRUE(WriteSessionData(dir.file(name), SessionData{}).ok);
        EXPECT_EQ(ReadBytes(dir.path() / name), ReadBytes(kFixtures / "zecholin_default.ini"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        std::filesystem::remove(dir.path() / name);
    }
}

TEST(SessionWriteTest, ReplacesAnExistingLongerFileWhole) {
    TempDir dir;
    WriteBytes(dir.file("s.ini"), std::string(5000, 'x'));
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), SessionData{}).ok);
    EXPECT_EQ(ReadBytes(dir.file("s.ini")), ReadBytes(kFixtures / "zecholin_default.ini"));
}

TEST(SessionRoundTripTest, AllFifteenValuesComeBack) {
    TempDir dir;
    const SessionData written = ChangedData();
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
    EXPECT_NE(ReadBytes(dir.file("s.ini")).find("\r\nJ\xFCrgen M\xFC\xDFig-\xD6zt\xFCrk\r\n"),
              std::string::npos);

    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(Texts(read), Texts(written));
    EXPECT_EQ(Integers(read), Integers(written));
    EXPECT_EQ(Presence(read), std::vector<bool>(15, true));
    EXPECT_EQ(Cp1252ToUtf8(read.Name.value), "Jürgen Müßig-Öztürk");
}

TEST(SessionRoundTripTest, BackCalculationEntriesComeBackAndOlderFilesLackThem) {
    TempDir dir;
    SessionData written;
    written.BackCalcIncident.value = "22:00";
    written.BackCalcSample.value = " 0:30";
    written.BackCalcMeasured.value = "0,85";
    written.BackCalcFileNumber.value = "[12 Js 345/26]";
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(read.BackCalcIncident.value, "22:00");
    EXPECT_EQ(read.BackCalcSample.value, " 0:30");
    EXPECT_EQ(read.BackCalcMeasured.value, "0,85");
    EXPECT_EQ(read.BackCalcDrinkingEnd.value, "");
    EXPECT_TRUE(read.BackCalcDrinkingEnd.present);
    EXPECT_EQ(read.BackCalcFileNumber.value, "[12 Js 345/26]");

    SessionData older;
    ASSERT_TRUE(ReadSessionData((kFixtures / "reordered_with_comments.ini").string(), older));
    EXPECT_FALSE(older.BackCalcIncident.present);
    EXPECT_FALSE(older.BackCalcFileNumber.present);
}

// The heaviest weight of a range comes last of all entries, only when given, and back as typed,
// whatever it holds: the calculation refuses what it cannot use by name.
TEST(SessionRoundTripTest, WeightRangeEntryComesLastAndBackAsTyped) {
    SessionData plain;
    plain.GutachterName.value = "Dr. Erika Muster";
    const std::string without = SessionFileBytes(plain);
    EXPECT_EQ(without.find("[GewichtBis]"), std::string::npos);
    for (const char* typed : {"84", "7x", " ", "#1", "300,5"}) {
        SessionData written = plain;
        written.GewichtBis.value = typed;
        const std::string bytes = SessionFileBytes(written);
        // Every earlier entry keeps its bytes; the new one follows them.
        ASSERT_EQ(bytes.substr(0, without.size()), without) << typed;
        EXPECT_EQ(bytes.substr(without.size(), 16), "\r\n[GewichtBis]\r\n") << typed;
        SessionData read;
        ReadSessionEntries(bytes, read);
        EXPECT_TRUE(read.GewichtBis.present) << typed;
        EXPECT_EQ(read.GewichtBis.value, typed);
        EXPECT_TRUE(read.repeated.empty()) << typed;
        EXPECT_EQ(SessionFileBytes(read), bytes) << typed;
    }
    SessionData older;
    ASSERT_TRUE(ReadSessionData((kFixtures / "reordered_with_comments.ini").string(), older));
    EXPECT_FALSE(older.GewichtBis.present);
    EXPECT_EQ(older.GewichtBis.value, "");
}

TEST(SessionReadTest, OtherOrderCommentsAndLoneLineFeeds) {
    SessionData read;
    ASSERT_TRUE(ReadSessionData((kFixtures / "reordered_with_comments.ini").string(), read));
    const SessionData expected = ChangedData();
    std::vector<std::string> texts = Texts(expected);
    texts[1] = "J\xFCrgen M\xFC\xDFig"; // the fixture's name
    EXPECT_EQ(Texts(read), texts);
    EXPECT_EQ(Integers(read), Integers(expected));
    EXPECT_EQ(Presence(read), std::vector<bool>(15, true));
}

TEST(SessionReadTest, OnlyModeChangesOnlyMode) {
    TempDir dir;
    WriteBytes(dir.file("s.ini"), "\r\n[Mode]\r\n1\r\n");
    SessionData read = ChangedData();
    read.Mode.value = 0;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(read.Mode.value, 1);
    EXPECT_TRUE(read.Mode.present);
    SessionData expected = ChangedData();
    EXPECT_EQ(Texts(read), Texts(expected));
    std::vector<bool> presence(15, false);
    presence[1] = true;
    EXPECT_EQ(Presence(read), presence);
}

TEST(SessionReadTest, FileWithNoneOfTheKeysChangesNothing) {
    TempDir dir;
    // A parameter file, for example.
    WriteBytes(dir.file("bac_ini.bac"),
               "\r\n[iBacMode]\r\n1\r\n\r\n[rDel60]\r\n1.5e-1\r\n2.0e-1\r\n3.0e-1\r\n");
    SessionData read = ChangedData();
    ASSERT_TRUE(ReadSessionData(dir.file("bac_ini.bac"), read));
    EXPECT_EQ(Texts(read), Texts(ChangedData()));
    EXPECT_EQ(Integers(read), Integers(ChangedData()));
    EXPECT_EQ(Presence(read), std::vector<bool>(15, false));
}

TEST(SessionReadTest, MissingFileOrEmptyNameReportsFailureAndChangesNothing) {
    TempDir dir;
    // A directory opens for reading but is no session file, also under the file's name.
    std::filesystem::create_directory(dir.path() / "ordner.ini");
    for (const std::string& name :
         {dir.file("fehlt.ini"), std::string(), dir.file("ordner.ini"), dir.file("")}) {
        SessionData read = ChangedData();
        EXPECT_FALSE(ReadSessionData(name, read)) << name;
        EXPECT_EQ(Texts(read), Texts(ChangedData()));
        EXPECT_EQ(Presence(read), std::vector<bool>(15, false));
    }
}

TEST(SessionReadTest, KeyAtTheEndWithoutValueKeepsTheValue) {
    TempDir dir;
    WriteBytes(dir.file("s.ini"), "\r\n[Gewicht]\r\n80\r\n\r\n[Alter]\r\n\r\n# nichts mehr\r\n");
    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(read.Gewicht.value, "80");
    EXPECT_EQ(read.Alter.value, "35");
    EXPECT_FALSE(read.Alter.present);
}

TEST(SessionTextTest, LongTextCannotPassItsTailOffAsAKeyLine) {
    TempDir dir;
    SessionData written;
    // Readers take characters 81 on of a long line as a line of their own.
    written.Name.value = std::string(80, 'x') + "[Gewicht]" + std::string(71, 'y') + "[Alter]";
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    // Read whole; the "[" where a line-cutting reader's piece begins was written as "(".
    EXPECT_EQ(read.Name.value, std::string(80, 'x') + "(Gewicht]" + std::string(71, 'y') + "(Alter]");
    EXPECT_EQ(read.Gewicht.value, "62");
    EXPECT_EQ(read.Alter.value, "35");
    EXPECT_NE(ReadBytes(dir.file("s.ini")).find(std::string(80, 'x') + "(Gewicht]"), std::string::npos);
}

struct IntegerCase {
    const char* line;
    int32_t value;
};

class SessionIntegerTest : public testing::TestWithParam<IntegerCase> {};

// The window decides what a value means (any non-zero sex is female); this layer hands the
// integer over as the keyed reader converts it.
TEST_P(SessionIntegerTest, GeschlechtReadsAsWritten) {
    TempDir dir;
    WriteBytes(dir.file("s.ini"), std::string("\r\n[Geschlecht]\r\n") + GetParam().line + "\r\n");
    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_TRUE(read.Geschlecht.present);
    EXPECT_EQ(read.Geschlecht.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, SessionIntegerTest,
                         testing::Values(IntegerCase{"1", 1}, IntegerCase{"7", 7}, IntegerCase{"0", 0},
                                         IntegerCase{" -2", -2}, IntegerCase{"3abc", 3},
                                         IntegerCase{"weiblich", 0}));

TEST(SessionTextTest, NameOfMoreThanEightyCharactersIsWrittenAndReadWhole) {
    TempDir dir;
    SessionData written;
    written.Name.value.clear();
    for (int i = 0; i < 12; ++i) {
        written.Name.value += "Name" + std::to_string(i) + "\xE4\xF6\xFC"; // 100 characters in all
    }
    ASSERT_GT(written.Name.value.size(), 80u);
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
    EXPECT_NE(ReadBytes(dir.file("s.ini")).find("\r\n" + written.Name.value + "\r\n"), std::string::npos);

    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(read.Name.value, written.Name.value);
    // The rest of the long line is not taken for the next entry.
    EXPECT_EQ(read.Gewicht.value, "62");
}

struct TextCase {
    const char* label;
    std::string text;
    std::string stored; // the value line on disk
};

class SessionStoredTextTest : public testing::TestWithParam<TextCase> {};

// Empty texts and texts beginning with "#" must neither vanish nor pull the next key line in
// as their value; every text must come back as it was.
TEST_P(SessionStoredTextTest, ComesBackAsItselfWithoutShiftingTheNextEntry) {
    TempDir dir;
    SessionData written = ChangedData();
    written.Name.value = GetParam().text;
    written.Gewicht.value = GetParam().text;
    written.Getr3_P.value = GetParam().text; // the last entry of the file
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
    const std::string bytes = ReadBytes(dir.file("s.ini"));
    EXPECT_NE(bytes.find("[Name]\r\n" + GetParam().stored + "\r\n\r\n[Gewicht]\r\n"), std::string::npos);

    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(Texts(read), Texts(written));
    EXPECT_EQ(Presence(read), std::vector<bool>(15, true));

    // A reader that knows nothing of the protecting blank still gets the stored line, not
    // the next key line.
    FILE* stream = std::fopen(dir.file("s.ini").c_str(), "r");
    ASSERT_NE(stream, nullptr);
    char slot[81] = {};
    EXPECT_EQ(ReadKeyValues(stream, slot, "[Name]", 1, 's'), 1);
    std::fclose(stream);
    EXPECT_EQ(std::string(slot), GetParam().stored.substr(0, 80));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SessionStoredTextTest,
    testing::Values(TextCase{"empty", "", " "}, TextCase{"hash", "#", " #"},
                    TextCase{"hash_text", "#1 Fan", " #1 Fan"}, TextCase{"one_blank", " ", "  "},
                    TextCase{"blanks", "   ", "    "}, TextCase{"blank_hash", " #x", "  #x"},
                    TextCase{"hash_inside", "a#b", "a#b"}, TextCase{"leading_blank", " Anna", " Anna"},
                    // A text that begins with "[" would be found by the key search (the name
                    // "[Getr1_V] Kneipe" took drink 1's volume): it gets the blank too.
                    TextCase{"key_like", "[Mode]", " [Mode]"},
                    TextCase{"key_of_a_later_entry", "[Getr1_V] Kneipe", " [Getr1_V] Kneipe"},
                    TextCase{"blank_bracket", " [x", "  [x"}, TextCase{"bracket_inside", "a[b]", "a[b]"},
                    // Protected texts of exactly 80 characters take 81 on disk and still come
                    // back whole, whatever their last character.
                    TextCase{"hash_80", "#" + std::string(79, 'x'), " #" + std::string(79, 'x')},
                    TextCase{"blanks_80", std::string(80, ' '), std::string(81, ' ')},
                    TextCase{"bracket_80_ending_bracket", "[" + std::string(78, 'b') + "[",
                             " [" + std::string(78, 'b') + "["},
                    TextCase{"hash_80_ending_hash", "#" + std::string(78, 'a') + "#",
                             " #" + std::string(78, 'a') + "#"},
                    TextCase{"blanks_79_then_hash", std::string(79, ' ') + "#", std::string(80, ' ') + "#"},
                    TextCase{"plain_80", std::string(80, 'p'), std::string(80, 'p')}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

// A FIFO, a device or a folder under the session file's name is no session file: refused at
// once, never waited on (a FIFO without a writer used to block the start-up forever).
TEST(SessionReadTest, SpecialFilesAreRefusedWithoutWaiting) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: Windows kennt keine FIFOs und Gerätedateien.";
#else
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo.ini").c_str(), 0666), 0);
    ASSERT_EQ(::mknod(dir.file("geraet.ini").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0); // like /dev/zero
    std::filesystem::create_directory(dir.path() / "ordner.ini");
    for (const char* name : {"fifo.ini", "geraet.ini", "ordner.ini"}) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(FinishesWithin(5, [&path] {
            SessionData data;
            return !ReadSessionData(path, data) && !data.Gewicht.present;
        })) << name;
    }
#endif
}

TEST(SessionTextTest, LineBreaksInATextCannotInjectEntries) {
    TempDir dir;
    SessionData written;
    written.Name.value = "Eve\r\n[Gewicht]\n250";
    ASSERT_TRUE(WriteSessionData(dir.file("s.ini"), written).ok);
    SessionData read;
    ASSERT_TRUE(ReadSessionData(dir.file("s.ini"), read));
    EXPECT_EQ(read.Name.value, "Eve  [Gewicht] 250");
    EXPECT_EQ(read.Gewicht.value, "62");
}

TEST(SessionWriteFailureTest, FailedWriteKeepsTheOldFileAndReportsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: Windows kennt keine Dateigrößengrenze (setrlimit).";
#else
    TempDir dir;
    const std::string old = ReadBytes(kFixtures / "reordered_with_comments.ini");
    WriteBytes(dir.file("s.ini"), old);
    bool written = true;
    {
        FileSizeLimit limit(64);
        written = WriteSessionData(dir.file("s.ini"), ChangedData()).ok;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(dir.file("s.ini")), old);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
#endif
}

TEST(SessionWriteFailureTest, FlushErrorOfTheStreamIsReported) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: Windows hat kein /dev/full.";
#else
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(WriteSessionEntries(full, SessionData{}));
    std::fclose(full);
    EXPECT_FALSE(WriteSessionEntries(nullptr, SessionData{}));
#endif
}

TEST(SessionWriteFailureTest, UnwritablePlacesReportFailureAndLeaveNoTrace) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "ordner");
    WriteBytes(dir.path() / "ordner" / "inhalt.txt", "bleibt");
    const std::vector<std::string> names = {"", dir.file("gibt/es/nicht/s.ini"), dir.file("ordner")};
    for (const std::string& name : names) {
        EXPECT_FALSE(WriteSessionData(name, SessionData{}).ok) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "ordner"));
    EXPECT_EQ(ReadBytes(dir.path() / "ordner" / "inhalt.txt"), "bleibt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SessionWriteTest, NewFileGetsUsualPermissionsAndReplacedFileKeepsItsOwn) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: Windows kennt keine Unix-Rechte und keine umask.";
#else
    TempDir dir;
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(WriteSessionData(dir.file("neu.ini"), SessionData{}).ok);
    WriteBytes(dir.file("alt.ini"), "x");
    ::chmod(dir.file("alt.ini").c_str(), 0640);
    ASSERT_TRUE(WriteSessionData(dir.file("alt.ini"), SessionData{}).ok);
    ::umask(oldMask);

    struct stat st {};
    ASSERT_EQ(::stat(dir.file("neu.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat(dir.file("alt.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
}

TEST(SessionWriteTest, SavingThroughASymbolicLinkUpdatesItsTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: symbolische Verknüpfungen brauchen unter Windows besondere Rechte.";
#else
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "daten");
    WriteBytes(dir.path() / "daten" / "echt.ini", "alt");
    std::filesystem::create_symlink("daten/echt.ini", dir.path() / "link.ini");
    ASSERT_TRUE(WriteSessionData(dir.file("link.ini"), SessionData{}).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.ini"));
    EXPECT_EQ(ReadBytes(dir.path() / "daten" / "echt.ini"), ReadBytes(kFixtures / "zecholin_default.ini"));
#endif
}

// Session files are bytes on every system: a Ctrl-Z, which text mode on Windows takes for the end
// of the file, is read past, and a name with umlauts, given as UTF-8, is found and written under
// its own characters.
TEST(SessionFileBytesTest, CtrlZIsReadPastAndUmlautNamesAreFound) {
    TempDir dir;
    const std::string name = dir.path().string() + "/M\xC3\xBCller.ini"; // "Müller.ini"
    const std::filesystem::path native(std::u8string(name.begin(), name.end()));
    WriteBytes(native, "[Name]\r\nA\x1a"
                       "B\r\n[Gewicht]\r\n75\r\n");
    SessionData data;
    ASSERT_TRUE(ReadSessionData(name, data));
    EXPECT_EQ(data.Gewicht.value, "75");
    data.Gewicht.value = "80";
    ASSERT_TRUE(WriteSessionData(name, data).ok);
    SessionData read;
    ASSERT_TRUE(ReadSessionData(name, read));
    EXPECT_EQ(read.Gewicht.value, "80");
    EXPECT_EQ(read.Name.value, data.Name.value);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

} // namespace

// Every row stored under the drink log's keys is read, whatever the count says; where the count does
// not agree it is noted with the rows found. A row missing between two keeps its place; rows whose
// numbers leave a gap wider than any file of ours keep their order.
TEST(SessionRowsTest, EveryStoredRowIsReadAndACountThatDoesNotAgreeIsNoted) {
    const auto row = [](int i, const char* litres) {
        return "\r\n[Verlauf" + std::to_string(i) + "_Beginn]\r\n19:00\r\n[Verlauf" + std::to_string(i) +
               "_V]\r\n" + litres + "\r\n";
    };
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> litres; // per row read; "" for a row kept empty
        bool noted;
    } cases[] = {
        {"Anzahl passt", "\r\n[Verlauf_Anzahl]\r\n2" + row(1, "0,5") + row(2, "0,3"), {"0,5", "0,3"}, false},
        {"Anzahl zu klein",
         "\r\n[Verlauf_Anzahl]\r\n1" + row(1, "0,5") + row(2, "0,3"),
         {"0,5", "0,3"},
         true},
        {"Anzahl zu groß", "\r\n[Verlauf_Anzahl]\r\n6" + row(1, "0,5"), {"0,5"}, true},
        {"Anzahl fehlt", row(1, "0,5") + row(2, "0,3"), {"0,5", "0,3"}, true},
        {"Anzahl über int", "\r\n[Verlauf_Anzahl]\r\n4294967297" + row(1, "0,5"), {"0,5"}, true},
        {"Lücke", "\r\n[Verlauf_Anzahl]\r\n3" + row(1, "0,5") + row(3, "0,3"), {"0,5", "", "0,3"}, false},
        {"ferne Nummer",
         "\r\n[Verlauf_Anzahl]\r\n2" + row(1, "0,5") + row(5000, "0,3"),
         {"0,5", "0,3"},
         true},
        {"führende Null ist kein Schlüssel",
         "\r\n[Verlauf_Anzahl]\r\n1" + row(1, "0,5") + "\r\n[Verlauf01_V]\r\n9\r\n",
         {"0,5"},
         false},
    };
    for (const auto& c : cases) {
        SessionData read;
        ReadSessionEntries(c.bytes, read);
        EXPECT_TRUE(read.Verlauf.present) << c.what;
        std::vector<std::string> litres;
        for (const SessionDrink& drink : read.Verlauf.value)
            litres.push_back(drink.V);
        EXPECT_EQ(litres, c.litres) << c.what;
        EXPECT_EQ(read.rowCounts.size(), c.noted ? 1u : 0u) << c.what;
        if (c.noted && !read.rowCounts.empty())
            EXPECT_EQ(read.rowCounts[0].rows, c.litres.size()) << c.what;
        // Written back, the count agrees with the rows.
        SessionData again;
        ReadSessionEntries(SessionFileBytes(read), again);
        EXPECT_TRUE(again.rowCounts.empty()) << c.what;
        EXPECT_EQ(again.Verlauf.value.size(), c.litres.size()) << c.what;
    }
}
