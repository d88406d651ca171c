/*
 * These tests pin down the exact byte behaviour of a keyed text format: a key line followed by one
 * value per line, read and written as doubles, 32-bit integers or texts. Table-driven cases put
 * content into a temporary stream, call the reader or writer once per source and compare the
 * return code together with the whole destination buffer, which is filled beforehand with marker
 * values so that untouched places show. Double and text cases are read a second time from memory,
 * and both ways must agree bit for bit. Later tests share one stream over several calls, and the
 * last fixture changes the process-wide numeric locale and restores it.
 */
#include "engine/keyed_file.h"
#include "temp_stream.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One character short of the 80-character piece in which lines are read: what follows these 79
// still has one place in the same piece, while after 80 it begins a new one.
const std::string a79(79, 'a');
const std::string a80(80, 'a');

// Differs from 0, because a value line without digits stores 0; only so can "stored zero" be told
// from "stored nothing".
constexpr double kUnset = -99.0;
constexpr int32_t kUnsetInt = -99;
const char* const kUnsetText = "unset";

// ---------------------------------------------------------------- reading doubles

struct DoubleCase {
    // Becomes part of the test name through the lambda at the end of the suite, so it must be
    // unique within its table and free of blanks and punctuation.
    const char* name;
    std::string content;
    const char* key;
    // Handed to the reader as it is, and may be zero or negative. It must not exceed the size of
    // expected, since that size also fixes the length of the destination block.
    int count;
    // 1 when the key was found and count lines could be taken, 0 otherwise. A 0 does not mean an
    // untouched block: values read before the content ran out stay stored.
    int result;
    std::vector<double> expected; // the whole block; kUnset where nothing may be stored
};

class ReadDoubles : public testing::TestWithParam<DoubleCase> {};

TEST_P(ReadDoubles, StoresValuesAndReportsOutcome) {
    const DoubleCase& c = GetParam();
    TempStream stream(c.content);
    // Sized by expected and not by count, so a case with count 0 or -1 still has one marked
    // element that would reveal a stray store.
    std::vector<double> block(c.expected.size(), kUnset);
    EXPECT_EQ(ReadKeyValues(stream.get(), block.data(), c.key, c.count, 'd'), c.result);
    ASSERT_EQ(block.size(), c.expected.size());
    for (size_t i = 0; i < block.size(); ++i) {
        // Exact, sign of zero included: each value is the double nearest to its digits.
        EXPECT_EQ(block[i], c.expected[i]) << "value " << i;
        // Needed beside the comparison above because -0.0 == 0.0 is true; without it the
        // SignedZero case would also accept a positive zero.
        EXPECT_EQ(std::signbit(block[i]), std::signbit(c.expected[i])) << "value " << i;
    }
    // The bytes in memory read exactly as the stream.
    std::vector<double> fromMemory(c.expected.size(), kUnset);
    EXPECT_EQ(ReadKeyValues(std::string_view(c.content), fromMemory.data(), c.key, c.count, 'd'), c.result);
    // Compares bits, so it covers the sign of zero and the elements that must stay unset without
    // repeating the loop.
    EXPECT_EQ(std::memcmp(fromMemory.data(), block.data(), block.size() * sizeof(double)), 0);
}

// A key matches as the beginning of a piece, and whatever follows it on the line is ignored.
// Values are then simply the next count lines that are neither empty nor start with "#"; a
// following key does not stop them. With "[k] 1 2 [m] 5" and count 4, the line "[m]" is taken as
// the third value, has no digits and gives 0, and 5 becomes the fourth. With count 0 or less the
// result only tells whether the key exists.
INSTANTIATE_TEST_SUITE_P(
    KeyedFile, ReadDoubles,
    testing::Values(
        DoubleCase{
            "ValuesAfterKey", "\r\n[rDel60]\r\n1.1\r\n1.5\r\n1.9\r\n", "[rDel60]", 3, 1, {1.1, 1.5, 1.9}},
        DoubleCase{"LoneLineFeeds", "\n[rDel60]\n1.1\n1.5\n1.9\n", "[rDel60]", 3, 1, {1.1, 1.5, 1.9}},
        DoubleCase{"CommentsAndEmptyLinesSkipped",
                   "[k]\r\n\r\n# erst\r\n1.5\r\n\r\n#\r\n2.5\r\n",
                   "[k]",
                   2,
                   1,
                   {1.5, 2.5}},
        DoubleCase{"TextBehindKeyIgnored", "[k]   steht hier\r\n4.25\r\n", "[k]", 1, 1, {4.25}},
        DoubleCase{"BlankBeforeKeyNotFound", " [k]\r\n1\r\n", "[k]", 1, 0, {kUnset}},
        DoubleCase{"HashBeforeKeyNotFound", "#[k]\r\n1\r\n", "[k]", 1, 0, {kUnset}},
        DoubleCase{"KeyIsCaseSensitive", "[K]\r\n1\r\n", "[k]", 1, 0, {kUnset}},
        DoubleCase{"FirstOccurrenceWins", "[k]\r\n1\r\n[k]\r\n2\r\n", "[k]", 1, 1, {1.0}},
        DoubleCase{
            "ValueLineStartingWithKeyIsKeyLine", "[a]\r\n[k] 7\r\n3\r\n[k]\r\n9\r\n", "[k]", 1, 1, {3.0}},
        DoubleCase{"ShortEntryAtEndOfFile", "[k]\r\n1\r\n2\r\n", "[k]", 3, 0, {1.0, 2.0, kUnset}},
        DoubleCase{
            "ShortEntryTakesNextEntry", "[k]\r\n1\r\n2\r\n[m]\r\n5\r\n", "[k]", 4, 1, {1.0, 2.0, 0.0, 5.0}},
        DoubleCase{"LastLineWithoutLineEnd", "[k]\r\n1\r\n2.5", "[k]", 2, 1, {1.0, 2.5}},
        DoubleCase{"KeyLineWithoutLineEndAtEnd", "[a]\r\n1\r\n[k]", "[k]", 1, 0, {kUnset}},
        DoubleCase{"BlankValueLineCounts", "[k]\r\n   \r\n2\r\n", "[k]", 2, 1, {0.0, 2.0}},
        DoubleCase{"CommaEndsNumber", "[k]\r\n0,7\r\n", "[k]", 1, 1, {0.0}},
        DoubleCase{"ExponentAfterBlank", "[k]\r\n 1.5e-1\r\n", "[k]", 1, 1, {0.15}},
        DoubleCase{"SignsExponentsAndJunk",
                   "[k]\r\n-2.5E+02\r\n+.5\r\n1e3xyz\r\nabc\r\n",
                   "[k]",
                   4,
                   1,
                   {-250.0, 0.5, 1000.0, 0.0}},
        DoubleCase{"OnlyDecimalNumbers",
                   "[k]\r\n0x10\r\ninf\r\nnan\r\n-INFINITY\r\n0X1p4\r\n",
                   "[k]",
                   5,
                   1,
                   {0.0, 0.0, 0.0, 0.0, 0.0}},
        DoubleCase{"NumberEndsAtFirstCharacterThatDoesNotFit",
                   "[k]\r\n1.5e-1\r\n12abc\r\n1e\r\n-.5\r\n5.\r\n2e+x\r\n1.e2\r\n3.25.5\r\n",
                   "[k]",
                   8,
                   1,
                   {0.15, 12.0, 1.0, -0.5, 5.0, 2.0, 100.0, 3.25}},
        DoubleCase{"NoDigitsGiveZero", "[k]\r\n.\r\n-\r\n-.e5\r\n+e1\r\n", "[k]", 4, 1, {0.0, 0.0, 0.0, 0.0}},
        DoubleCase{"SignedZero", "[k]\r\n-0\r\n-0.0e7\r\n", "[k]", 2, 1, {-0.0, -0.0}},
        // Beyond the range of a double: infinity or zero with the sign, as strtod gives them;
        // the smallest subnormals still count.
        DoubleCase{"OutOfRange",
                   "[k]\r\n1e400\r\n-1e99999999999999999999\r\n1.7976931348623159e308\r\n"
                   "1e-400\r\n-0.00001e-320\r\n2e-324\r\n4.9e-324\r\n1.7976931348623157e308\r\n",
                   "[k]",
                   8,
                   1,
                   {HUGE_VAL, -HUGE_VAL, HUGE_VAL, 0.0, -0.0, 0.0, std::numeric_limits<double>::denorm_min(),
                    std::numeric_limits<double>::max()}},
        DoubleCase{"CountZeroWithKey", "[k]\r\n1\r\n", "[k]", 0, 1, {kUnset}},
        DoubleCase{"CountZeroWithoutKey", "[m]\r\n1\r\n", "[k]", 0, 0, {kUnset}},
        DoubleCase{"NegativeCountWithKey", "[k]\r\n1\r\n", "[k]", -1, 1, {kUnset}},
        DoubleCase{"EmptyFile", "", "[k]", 1, 0, {kUnset}},
        // 80 x's and the key on one line of 85: the key starts the second 80-character piece.
        DoubleCase{"KeyAtStartOfSecondPiece", std::string(80, 'x') + "[k]\r\n4\r\n", "[k]", 1, 1, {4.0}},
        DoubleCase{
            "KeyBeyondFirstPieceOtherwise", std::string(79, 'x') + "[k]\r\n4\r\n", "[k]", 1, 0, {kUnset}}),
    [](const testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- reading integers

struct IntCase {
    const char* name;
    std::string values; // value lines behind the key "[k]"
    // Also sets the count that is requested, so there must be one entry for each value line that
    // is to be read.
    std::vector<int32_t> expected;
};

class ReadIntegers : public testing::TestWithParam<IntCase> {};

// The result is fixed at 1, so each case has to supply enough value lines; short entries are
// covered by the double and text tables.
TEST_P(ReadIntegers, ConvertsEachLine) {
    const IntCase& c = GetParam();
    TempStream stream("[k]\r\n" + c.values);
    std::vector<int32_t> block(c.expected.size(), kUnsetInt);
    EXPECT_EQ(ReadKeyValues(stream.get(), block.data(), "[k]", static_cast<int>(block.size()), 'i'), 1);
    EXPECT_EQ(block, c.expected);
}

// Values beyond 32 bits keep their low 32 bits instead of being clamped: 2147483648 is 2^31 and
// turns into INT32_MIN, 4294967297 is 2^32 + 1 and turns into 1. The "[m]" line again counts as a
// value and gives 0.
INSTANTIATE_TEST_SUITE_P(
    KeyedFile, ReadIntegers,
    testing::Values(IntCase{"TrailingLettersIgnored", "12abc\r\n", {12}},
                    IntCase{"SignsAndLeadingBlanks", "+7\r\n-1\r\n \t42\r\n", {7, -1, 42}},
                    IntCase{"NoDigitsGiveZero", "abc\r\n   \r\n-\r\n[m]\r\n", {0, 0, 0, 0}},
                    IntCase{"CommaEndsNumber", "3,9\r\n", {3}},
                    IntCase{"DecimalPointEndsNumber", "2.99\r\n", {2}},
                    IntCase{"WrapsBeyond32Bits",
                            "2147483648\r\n4294967297\r\n-2147483648\r\n",
                            {INT32_MIN, 1, INT32_MIN}}),
    [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- reading texts

struct TextCase {
    const char* name;
    std::string content;
    int count;
    int result;
    // A slot holds up to 80 characters and the terminating NUL.
    std::vector<std::string> expected; // one per 81-byte slot
};

class ReadTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ReadTexts, FillsSlotsOf81Bytes) {
    const TextCase& c = GetParam();
    TempStream stream(c.content);
    // The filler is not NUL, so a text stored without its terminator would run on into the filler
    // and fail the comparison below.
    std::vector<char> block(81 * c.expected.size(), '\x7f');
    for (size_t i = 0; i < c.expected.size(); ++i) {
        // Gives each slot a terminated marker, so that a slot the reader leaves alone still reads
        // back as a string.
        std::strcpy(&block[81 * i], kUnsetText);
    }
    EXPECT_EQ(ReadKeyValues(stream.get(), block.data(), "[k]", c.count, 's'), c.result);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(std::string(&block[81 * i]), c.expected[i]) << "slot " << i;
    }
    // The bytes in memory read exactly as the stream.
    std::vector<char> fromMemory(81 * c.expected.size(), '\x7f');
    for (size_t i = 0; i < c.expected.size(); ++i) {
        std::strcpy(&fromMemory[81 * i], kUnsetText);
    }
    EXPECT_EQ(ReadKeyValues(std::string_view(c.content), fromMemory.data(), "[k]", c.count, 's'), c.result);
    // Covers all 81 bytes of each slot, so both readers must also leave the same bytes behind the
    // terminator, not just the same text.
    EXPECT_EQ(fromMemory, block);
}

// The search in memory finds a key only where a piece begins: at a line's start and every 80
// characters within a long line, never in the middle of a piece; as the stream reader does.
TEST(KeyedFileMemory, KeyIsFoundOnlyWherePiecesBegin) {
    // The offsets are chosen to catch wrong piece counting. After 79 a's the first piece ends with
    // "[" and the next starts with "k]", so the search must go on to the second key and its 3. In
    // the case with 59 c's behind a lone CR the key lies at offset 100 + 1 + 59 = 160, a multiple
    // of 80 from the start of the content, yet only at 59 within its line; counting has to restart
    // after the CR.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"start", "[k]\n7\n"},
        {"inside a line", "x[k]\n7\n[k]\n8\n"},
        {"at 80 within a long line", a80 + "[k]\n9\n"},
        {"at 79 within a long line", a79 + "[k]\n9\n[k]\n3\n"},
        {"after an 80-character line with CR LF", a80 + "\r\n[k]\r\n5\r\n"},
        {"after a lone CR", std::string(100, 'c') + "\r[k]\r6\r"},
        {"inside a line after a lone CR", std::string(100, 'c') + "\r" + std::string(59, 'c') + "[k]\n6\n"},
        {"at the end without value", "q\n[k]"},
        {"only elsewhere", "a[k]b\n"},
    };
    for (const auto& c : cases) {
        TempStream stream(c.content);
        int32_t fromStream = kUnsetInt;
        int32_t fromMemory = kUnsetInt;
        // The stream reader serves as the reference, so no expected values are listed. When
        // neither finds the key, both integers keep the marker and still compare equal.
        const int streamResult = ReadKeyValues(stream.get(), &fromStream, "[k]", 1, 'i');
        EXPECT_EQ(ReadKeyValues(std::string_view(c.content), &fromMemory, "[k]", 1, 'i'), streamResult)
            << c.name;
        EXPECT_EQ(fromMemory, fromStream) << c.name;
    }
}

// A long line fills several slots: 80 a's and "bbbbb" arrive as two values. Bytes above 127 pass
// through unconverted. The literals are split after \xdf because a following "e" would be taken as
// another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    KeyedFile, ReadTexts,
    testing::Values(
        // A line of exactly 80 characters: its line end is a piece of its own, an empty line.
        TextCase{"EightyCharsCrLf", "[k]\r\n" + a80 + "\r\nnext\r\n", 2, 1, {a80, "next"}},
        TextCase{"EightyCharsLf", "[k]\n" + a80 + "\nnext\n", 2, 1, {a80, "next"}},
        // The CR of the line end falls on position 80 and must not become part of the value.
        TextCase{"SeventyNineCharsCrLf", "[k]\r\n" + a79 + "\r\nnext\r\n", 2, 1, {a79, "next"}},
        TextCase{"EightyFiveCharsCrLf", "[k]\r\n" + a80 + "bbbbb\r\nnext\r\n", 2, 1, {a80, "bbbbb"}},
        TextCase{"EightyFiveCharsLf", "[k]\n" + a80 + "bbbbb\nnext\n", 2, 1, {a80, "bbbbb"}},
        TextCase{"LoneCrEndsALine", "[k]\r\na\rb\r\n", 2, 1, {"a", "b"}},
        TextCase{"OnlyLoneCrs", "\r[x]\r1\r[k]\r#c\r\ra\rb\r", 2, 1, {"a", "b"}},
        TextCase{"Windows1252BytesUnchanged",
                 "[k]\r\nGr\xf6\xdf"
                 "e M\xfcller \x80\r\n",
                 1,
                 1,
                 {"Gr\xf6\xdf"
                  "e M\xfcller \x80"}},
        TextCase{"BlanksAreAValue", "[k]\r\n   \r\n", 1, 1, {"   "}},
        TextCase{"NextKeyLineTakenAsText", "[k]\r\nx\r\n[m]\r\ny\r\n", 3, 1, {"x", "[m]", "y"}},
        TextCase{"LastLineWithoutLineEnd", "[k]\r\nend", 1, 1, {"end"}},
        TextCase{"ShortAtEndKeepsRest", "[k]\r\nx\r\n", 2, 0, {"x", kUnsetText}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The return code still depends on the lines present: the entry has two, so count 2 succeeds and
// count 3 runs into the end.
TEST(KeyedFile, UnknownTypeCountsLinesButStoresNothing) {
    TempStream stream("[k]\r\n1\r\n2\r\n");
    double block[2] = {kUnset, kUnset};
    EXPECT_EQ(ReadKeyValues(stream.get(), block, "[k]", 2, 'x'), 1);
    EXPECT_EQ(ReadKeyValues(stream.get(), block, "[k]", 3, 'x'), 0);
    EXPECT_EQ(block[0], kUnset);
    EXPECT_EQ(block[1], kUnset);
}

TEST(KeyedFile, KeysReadInAnyOrderAndRepeatedly) {
    // The entries are asked for in the reverse of their order in the stream, which works only if
    // each search covers the content from its start and not from where the last read stopped.
    TempStream stream("\r\n[a]\r\n1\r\n\r\n[b]\r\n2\r\n3\r\n\r\n[c]\r\n4\r\n");
    int32_t a = 0, b[2] = {}, c = 0;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ReadKeyValues(stream.get(), &c, "[c]", 1, 'i'), 1);
        EXPECT_EQ(ReadKeyValues(stream.get(), b, "[b]", 2, 'i'), 1);
        EXPECT_EQ(ReadKeyValues(stream.get(), &a, "[a]", 1, 'i'), 1);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b[0], 2);
        EXPECT_EQ(b[1], 3);
        EXPECT_EQ(c, 4);
    }
    // A failed search at the end of the file does not spoil the next one.
    EXPECT_EQ(ReadKeyValues(stream.get(), &a, "[missing]", 1, 'i'), 0);
    EXPECT_EQ(ReadKeyValues(stream.get(), &a, "[a]", 1, 'i'), 1);
}

// A bare nullptr selects the stream overload, since a pointer conversion ranks above the
// user-defined conversion to std::string_view.
TEST(KeyedFile, NullStreamGivesZero) {
    double value = kUnset;
    EXPECT_EQ(ReadKeyValues(nullptr, &value, "[k]", 1, 'd'), 0);
    EXPECT_EQ(WriteKeyValues(nullptr, &value, "[k]", 1, 'd', 1), 0);
    EXPECT_EQ(value, kUnset);
}

TEST(KeyedFile, NullKeyOrBlockGivesZero) {
    TempStream stream("[k]\r\n1\r\n");
    double value = kUnset;
    EXPECT_EQ(ReadKeyValues(stream.get(), &value, nullptr, 1, 'd'), 0);
    EXPECT_EQ(ReadKeyValues(stream.get(), nullptr, "[k]", 1, 'd'), 0);
    // With count 0 there is nothing to store, so a null block is accepted and the result only
    // reports that the key was found.
    EXPECT_EQ(ReadKeyValues(stream.get(), nullptr, "[k]", 0, 'd'), 1);
    EXPECT_EQ(value, kUnset);
}

// ---------------------------------------------------------------- writing

std::vector<unsigned char> Ints(std::vector<int32_t> values) {
    // Keeps the values as raw bytes in native order, just as the writer would find them in an
    // int32_t array; this lets one WriteCase type carry integers, reals and texts.
    std::vector<unsigned char> block(values.size() * sizeof(int32_t));
    std::memcpy(block.data(), values.data(), block.size());
    return block;
}

std::vector<unsigned char> Doubles(std::vector<double> values) {
    std::vector<unsigned char> block(values.size() * sizeof(double));
    std::memcpy(block.data(), values.data(), block.size());
    return block;
}

std::vector<unsigned char> Slots(std::vector<std::string> texts) {
    // The zero fill supplies the terminators, as only the characters themselves are copied. A text
    // may have at most 80 characters to stay terminated; more than 81 would run into the next slot
    // or past the block.
    std::vector<unsigned char> block(81 * texts.size(), 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        std::memcpy(&block[81 * i], texts[i].data(), texts[i].size());
    }
    return block;
}

std::vector<unsigned char> Text(const std::string& text) {
    // The extra byte takes in the terminating NUL. It is required because a single text is written
    // up to its NUL and not up to a slot size.
    return std::vector<unsigned char>(text.c_str(), text.c_str() + text.size() + 1);
}

struct WriteCase {
    const char* name;
    std::string before; // file contents before the write
    const char* key;
    char type;
    std::vector<unsigned char> values;
    int count;
    // Non-zero adds the entry behind the existing content; zero writes it over the start and
    // leaves the bytes after it as they were.
    int append;
    std::string expected;
};

class WriteEntry : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteEntry, WritesExactBytes) {
    const WriteCase& c = GetParam();
    TempStream stream(c.before);
    // Offset 3 lies inside both non-empty contents used below, 8 and 40 bytes long, so it is
    // neither the start nor the end and a write that trusted the current position would be
    // noticed.
    if (!c.before.empty()) {
        std::fseek(stream.get(), 3, SEEK_SET); // anywhere: the write rewinds or appends itself
    }
    EXPECT_EQ(WriteKeyValues(stream.get(), c.values.data(), c.key, c.count, c.type, c.append), 1);
    EXPECT_EQ(stream.Bytes(), c.expected);
}

// Longer than a slot, to show that with count 1 a text is written without the 81-byte limit.
const std::string longText(100, 'z');

// Each entry is an empty line, the key line and one line per value, all ended by CR LF. In
// RewindOverwritesStartOnly this makes 2 + 3 + 3 = 8 bytes, so 32 of the 40 X's remain. Reals
// carry seven significant digits: 2.0 / 3.0 becomes 6.666667e-01. An empty slot still produces its
// line end, and with count 0 or an unknown type the key line stands alone.
INSTANTIATE_TEST_SUITE_P(
    KeyedFile, WriteEntry,
    testing::Values(
        WriteCase{"Integers", "", "K", 'i', Ints({3, 4}), 2, 1, "\r\nK\r\n3\r\n4\r\n"},
        WriteCase{"NegativeIntegers", "", "[n]", 'i', Ints({-1, INT32_MIN}), 2, 0,
                  "\r\n[n]\r\n-1\r\n-2147483648\r\n"},
        WriteCase{"RealsInExponentForm", "", "[rDel60]", 'd', Doubles({1.1, -0.000123, 1e100, 0.0}), 4, 1,
                  "\r\n[rDel60]\r\n1.100000e+00\r\n-1.230000e-04\r\n1.000000e+100\r\n0.000000e+00\r\n"},
        WriteCase{"RealsRoundedToSevenDigits", "", "[rSpecGrav]", 'd', Doubles({0.7893 * 1.055, 2.0 / 3.0}),
                  2, 1, "\r\n[rSpecGrav]\r\n8.327115e-01\r\n6.666667e-01\r\n"},
        WriteCase{"AppendAfterExisting", "\r\nA\r\n1\r\n", "B", 'i', Ints({2}), 1, 1,
                  "\r\nA\r\n1\r\n\r\nB\r\n2\r\n"},
        WriteCase{"RewindOverwritesStartOnly", std::string(40, 'X'), "K", 'i', Ints({3}), 1, 0,
                  "\r\nK\r\n3\r\n" + std::string(32, 'X')},
        WriteCase{"SingleTextWrittenWhole", "", "[Name]", 's', Text(longText), 1, 1,
                  "\r\n[Name]\r\n" + longText + "\r\n"},
        WriteCase{"TextSlots", "", "[t]", 's', Slots({"Hans", "M\xfcller", ""}), 3, 1,
                  "\r\n[t]\r\nHans\r\nM\xfcller\r\n\r\n"},
        WriteCase{"CommentEntry", "", "# Zecholin Sitzung", 's', Text("# Datei"), 1, 1,
                  "\r\n# Zecholin Sitzung\r\n# Datei\r\n"},
        WriteCase{"LineFeedInTextBecomesCrLf", "", "K", 's', Text("a\nb"), 1, 1, "\r\nK\r\na\r\nb\r\n"},
        WriteCase{"CountZero", "", "K", 'd', Doubles({1.0}), 0, 1, "\r\nK\r\n"},
        WriteCase{"UnknownTypeWritesKeyOnly", "", "K", 'x', Ints({1, 2}), 2, 1, "\r\nK\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(KeyedFile, SlotTextWithoutTerminatorStaysInItsSlot) {
    std::vector<char> block(81 * 2, 'q'); // no NUL anywhere: 81 characters per slot at most
    TempStream stream;
    // The second slot ends exactly where the block ends, so a writer that looked for a NUL beyond
    // 81 characters would read outside the vector.
    EXPECT_EQ(WriteKeyValues(stream.get(), block.data(), "K", 2, 's', 1), 1);
    EXPECT_EQ(stream.Bytes(), "\r\nK\r\n" + std::string(81, 'q') + "\r\n" + std::string(81, 'q') + "\r\n");
}

TEST(KeyedFile, WrittenEntriesReadBack) {
    TempStream stream;
    const int32_t ints[3] = {0, -7, 2147483647};
    const double reals[3] = {0.8327114999999999, -1.23456789e-5, 12345.678};
    // 83 characters: all are written, but reading stops at the first 80-character piece, so "CUT"
    // must not come back.
    const std::string cut = std::string(80, 'c') + "CUT";
    const auto texts = Slots({"Gr\xf6\xdf"
                              "e",
                              a80, "x y"});
    EXPECT_EQ(WriteKeyValues(stream.get(), ints, "[i]", 3, 'i', 1), 1);
    EXPECT_EQ(WriteKeyValues(stream.get(), reals, "[d]", 3, 'd', 1), 1);
    EXPECT_EQ(WriteKeyValues(stream.get(), texts.data(), "[s]", 3, 's', 1), 1);
    EXPECT_EQ(WriteKeyValues(stream.get(), cut.c_str(), "[long]", 1, 's', 1), 1);
    // [hash] has to be written directly after [empty], because the last check below relies on its
    // key line being the next line that is neither empty nor a comment.
    EXPECT_EQ(WriteKeyValues(stream.get(), "", "[empty]", 1, 's', 1), 1);
    EXPECT_EQ(WriteKeyValues(stream.get(), "#x", "[hash]", 1, 's', 1), 1);

    int32_t intsBack[3] = {};
    // The writes leave the stream behind the last entry; no rewind is needed here because the
    // reader looks for its key from the start.
    ASSERT_EQ(ReadKeyValues(stream.get(), intsBack, "[i]", 3, 'i'), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(intsBack[i], ints[i]);
    }
    double realsBack[3] = {};
    ASSERT_EQ(ReadKeyValues(stream.get(), realsBack, "[d]", 3, 'd'), 1);
    for (int i = 0; i < 3; ++i) {
        // Writing keeps six decimals of a mantissa of at least 1, so rounding is off by at most
        // 0.5e-6 of it, which is the relative bound used here. 12345.678 is written as
        // 1.234568e+04 and comes back 0.002 too large, within the allowed 0.006.
        EXPECT_NEAR(realsBack[i], reals[i], std::fabs(reals[i]) * 5e-7);
    }
    char textsBack[3 * 81] = {};
    ASSERT_EQ(ReadKeyValues(stream.get(), textsBack, "[s]", 3, 's'), 1);
    EXPECT_STREQ(textsBack, "Gr\xf6\xdf"
                            "e");
    EXPECT_EQ(std::string(textsBack + 81), a80);
    EXPECT_STREQ(textsBack + 162, "x y");
    char slot[81] = {};
    ASSERT_EQ(ReadKeyValues(stream.get(), slot, "[long]", 1, 's'), 1);
    EXPECT_EQ(std::string(slot), std::string(80, 'c'));
    // An empty text and one beginning with "#" are skipped on reading: the next real line is taken.
    ASSERT_EQ(ReadKeyValues(stream.get(), slot, "[empty]", 1, 's'), 1);
    EXPECT_STREQ(slot, "[hash]");
}

// ---------------------------------------------------------------- locale independence

// Qt switches the C library to the user's locale at start. A German LC_NUMERIC must neither make
// the reals come out with a comma nor make the reader take a comma.
class GermanNumericLocale : public testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string before any switch, since later setlocale calls may overwrite the
        // text the returned pointer refers to.
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        if (TryGerman()) {
            return;
        }
#ifndef _WIN32
        // Build the locale into a temporary directory when the system has none generated.
        const auto dir = std::filesystem::temp_directory_path() / "zecholin_test_locales";
        std::filesystem::create_directories(dir);
        // The quotes keep a temporary path with blanks in one piece.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can return a non-zero status for mere warnings although it wrote the locale,
        // so an existing result counts as well, including one left by an earlier run.
        if (std::system(command.c_str()) == 0 || std::filesystem::exists(dir / "de_DE.UTF-8")) {
            // glibc searches this directory for locales, so it must be set before the second
            // attempt below.
            setenv("LOCPATH", dir.c_str(), 1);
        }
#endif
        if (!TryGerman()) {
            // Skipping in SetUp leaves out the test body, but TearDown still runs and restores the
            // locale.
            GTEST_SKIP() << "no German locale available";
        }
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, saved_.c_str());
    }

  private:
    // Not a mere query: on success the German locale is already active. The decimal point is
    // checked too, because a setlocale call that succeeds does not by itself prove that the comma
    // is in use.
    static bool TryGerman() {
#ifdef _WIN32
        const char* german = "German_Germany.1252";
#else
        const char* german = "de_DE.UTF-8";
#endif
        return std::setlocale(LC_NUMERIC, german) != nullptr && std::localeconv()->decimal_point[0] == ',';
    }
    std::string saved_;
};

// A conversion that followed the locale would stop "2.5" at the point and give 2, read "0,7" as
// 0.7 and write 1,500000e+00. The expected 2.5, 0.0 and 1.500000e+00 therefore fail as soon as
// either direction depends on LC_NUMERIC.
TEST_F(GermanNumericLocale, RealsUseThePoint) {
    TempStream stream("[k]\r\n2.5\r\n0,7\r\n");
    double values[2] = {};
    ASSERT_EQ(ReadKeyValues(stream.get(), values, "[k]", 2, 'd'), 1);
    EXPECT_EQ(values[0], 2.5);
    EXPECT_EQ(values[1], 0.0);

    TempStream out;
    const double written = 1.5;
    WriteKeyValues(out.get(), &written, "[k]", 1, 'd', 1);
    EXPECT_EQ(out.Bytes(), "\r\n[k]\r\n1.500000e+00\r\n");
}

} // namespace
