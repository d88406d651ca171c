/*
 * Writes small parameter files into a scratch directory, has Cbac::ReadParamFile load them and
 * checks the return code, the reported fault and the object's fields. A result of 0 means the file
 * was read, 1 that the path gave no regular file, and 2 that the content was refused. Parameters()
 * takes a byte snapshot before and after a read, which is how the tests show that a refused file
 * leaves the object as it was. The range table builds its files from the default values with one
 * value replaced, so a refusal can be traced to that value.
 */
#include "engine/bac.h"
#include "engine/param_ranges.h"

#include "tests/support/finishes_within.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build has to define the macro as a string literal naming the fixture directory; the tests
// append "/" and the file name themselves.
const std::string kFixtures = ZECHOLIN_ENGINE_FIXTURES;

// The model parameters of the object (what a parameter file may change), bit for bit.
std::vector<unsigned char> Parameters(const Cbac& bac) {
    // Fields are appended one by one so that inputs, results and padding stay out of the
    // comparison. A parameter that the file can set but that is not added here would change
    // without any snapshot test noticing.
    std::vector<unsigned char> bytes;
    // The raw bytes are copied, so two snapshots differ even where == on doubles would not see it,
    // as with 0.0 and -0.0. The size passed in has to cover the whole array, which sizeof gives
    // for an array member but not for a pointer.
    const auto add = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(&bac.iBacMode, sizeof bac.iBacMode);
    add(bac.w16Tabs, sizeof bac.w16Tabs);
    add(bac.rSpecGrav, sizeof bac.rSpecGrav);
    add(bac.rDel60, sizeof bac.rDel60);
    add(bac.rWr, sizeof bac.rWr);
    add(bac.rTBWCoeff, sizeof bac.rTBWCoeff);
    add(bac.rWrDeltaTBW, sizeof bac.rWrDeltaTBW);
    add(&bac.rBloodWater, sizeof bac.rBloodWater);
    add(bac.rResorpDef, sizeof bac.rResorpDef);
    return bytes;
}

// Gives a test its own directory under the system's temporary one, named after the test, and a way
// to put a file with exact bytes into it.
class ParamFile : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("zecholin_param_" + std::string(info->name()));
        // Clears what an aborted run may have left behind; a directory that does not exist is no
        // error for remove_all.
        fs::remove_all(dir_);
        // The plural form is needed for the parameterised tests: their names contain a slash, as
        // in OutsideRefusesTheWholeFile/3, so two levels have to be made.
        fs::create_directories(dir_);
    }
    // Runs after a failed ASSERT as well, so a failing test does not leave its directory to the
    // next run.
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps the line ends as the test wrote them; text mode on Windows would turn "\n"
    // into "\r\n". The returned string is a temporary that lives to the end of the full
    // expression, so calling c_str() on it inside the ReadParamFile call is valid.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    fs::path dir_;
};

TEST_F(ParamFile, MissingFileReturnsOneAndChangesNothing) {
    Cbac bac(16);
    // Set before the snapshot, so the failed reads below have to leave this value standing and may
    // not fall back to the defaults.
    bac.rWr[0] = 0.5; // from an earlier file
    const auto before = Parameters(bac);
    EXPECT_EQ(bac.ReadParamFile((dir_ / "bac_ini.bac").string().c_str()), 1);
    EXPECT_EQ(bac.ReadParamFile(""), 1);
    EXPECT_EQ(bac.ReadParamFile(nullptr), 1);
    // A directory opens for reading but is no parameter file, also under the file's name.
    fs::create_directory(dir_ / "ordner.bac");
    EXPECT_EQ(bac.ReadParamFile((dir_ / "ordner.bac").string().c_str()), 1);
    EXPECT_EQ(bac.ReadParamFile(dir_.string().c_str()), 1);
    EXPECT_TRUE(Parameters(bac) == before);
}

// A FIFO named like the parameter file used to block the start-up forever: it is refused at once,
// as is a device node.
TEST_F(ParamFile, FifoAndDeviceAreNoParameterFilesAndNeverWaitedOn) {
#ifdef _WIN32
    GTEST_SKIP() << "Nur unter Linux: Windows kennt keine FIFOs und Gerätedateien.";
#else
    // c_str() of a path is a char string only outside Windows, which is why it can go straight to
    // mkfifo here while the other tests go through string().
    ASSERT_EQ(::mkfifo((dir_ / "bac_ini.bac").c_str(), 0666), 0);
    // Creating a character device needs a privilege on Linux (CAP_MKNOD); without it this
    // assertion ends the test before any file is read.
    ASSERT_EQ(::mknod((dir_ / "geraet.bac").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    for (const char* name : {"bac_ini.bac", "geraet.bac"}) {
        const std::string path = (dir_ / name).string();
        // Opening a FIFO for reading normally waits until somebody opens it for writing, and
        // nobody does here. The read therefore runs under a limit of 5 seconds, so that a blocking
        // open shows up as a failure and not as a hanging test run.
        EXPECT_TRUE(FinishesWithin(5, [&path] {
            Cbac bac(16);
            const auto before = Parameters(bac);
            return bac.ReadParamFile(path.c_str()) == 1 && Parameters(bac) == before;
        })) << name;
    }
#endif
}

// Both fixture files must give the same values, so the position of an entry in the file plays no
// part. The comparisons are exact: the text has to be parsed to the very double that the literal
// here gives.
TEST_F(ParamFile, AllKeysInTableAndReverseOrder) {
    for (const char* name : {"params_table_order.bac", "params_reverse.bac"}) {
        // Adds the file name to every failure in this pass; the checks below are the same for both
        // files.
        SCOPED_TRACE(name);
        Cbac bac(16);
        ASSERT_EQ(bac.ReadParamFile((kFixtures + "/" + name).c_str()), 0);
        EXPECT_EQ(bac.iBacMode, 1);
        const uint16_t tabs[4] = {20, 50, 80, 110};
        const double specGrav[2] = {0.81, 0.79};
        const double del60[3] = {1.0, 1.4, 1.8};
        const double wr[6] = {0.6, 0.7, 0.8, 0.55, 0.65, 0.75};
        const double tbw[8] = {2.5, 0.1, 10.5, 0.33, 0.3, 0.08, 10.5, 0.25};
        const double delta[2] = {0.05, 0.06};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bac.w16Tabs[i], tabs[i]);
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(bac.rSpecGrav[i], specGrav[i]);
            EXPECT_EQ(bac.rWrDeltaTBW[i], delta[i]);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bac.rDel60[i], del60[i]);
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(bac.rWr[i], wr[i]);
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(bac.rTBWCoeff[i], tbw[i]);
        }
        EXPECT_EQ(bac.rBloodWater, 0.8); // not in the file
        // Inputs are not part of the file.
        EXPECT_EQ(bac.iSex, 2);
        EXPECT_EQ(bac.iMeal, 1);
    }
}

// The file starts with an empty line and holds one entry. Once iBacMode is put back to its default
// of 0, the object must equal an untouched one, which proves that nothing else was changed.
TEST_F(ParamFile, SingleKeyLeavesOthers) {
    Cbac bac(16);
    Cbac reference(16);
    ASSERT_EQ(bac.ReadParamFile(Write("mode.bac", "\r\n[iBacMode]\r\n1\r\n").c_str()), 0);
    EXPECT_EQ(bac.iBacMode, 1);
    bac.iBacMode = 0;
    EXPECT_TRUE(Parameters(bac) == Parameters(reference));
}

// Unknown sections are skipped and are no error: a well-formed file of another kind gives 0 and
// not 1 or 2.
TEST_F(ParamFile, FileWithoutKeysChangesNothing) {
    Cbac bac(16);
    const auto before = Parameters(bac);
    const std::string session =
        "\r\n# Zecholin\r\n# Sitzung\r\n\r\n[Gewicht]\r\n62\r\n\r\n[Name]\r\nHans\r\n";
    EXPECT_EQ(bac.ReadParamFile(Write("session.ini", session).c_str()), 0);
    EXPECT_TRUE(Parameters(bac) == before);
}

// A read does not reset the object first. The factors from the first file survive the second one,
// which only brings elimination values.
TEST_F(ParamFile, LaterFileOverlaysEarlierOne) {
    Cbac bac(16);
    ASSERT_EQ(bac.ReadParamFile(Write("a.bac", "[rWr]\n0.5\n0.55\n0.6\n0.45\n0.5\n0.65\n").c_str()), 0);
    ASSERT_EQ(bac.ReadParamFile(Write("b.bac", "[rDel60]\n1\n2\n3\n").c_str()), 0);
    EXPECT_EQ(bac.rWr[5], 0.65);
    EXPECT_EQ(bac.rDel60[2], 3.0);
}

// [rWr] needs six values and gets five, so the line "[rTBWCoeff]" is consumed as the sixth. It has
// no number and counts as 0, which lies outside the range; hence index 5 and value 0 in the fault.
TEST_F(ParamFile, ShortEntryBeforeNextKeyTakesKeyLineAsZero) {
    // The key line read as a Widmark factor of 0 is implausible: the file is not used.
    Cbac bac(16);
    const auto before = Parameters(bac);
    const std::string text = "[rWr]\r\n0.6\r\n0.7\r\n0.8\r\n0.55\r\n0.65\r\n"
                             "[rTBWCoeff]\r\n2.5\r\n0.1\r\n10.5\r\n0.33\r\n0.3\r\n0.08\r\n10.5\r\n0.25\r\n";
    ParamRangeFault fault;
    ASSERT_EQ(bac.ReadParamFile(Write("short.bac", text).c_str(), &fault), 2);
    EXPECT_STREQ(fault.key, "[rWr]");
    EXPECT_EQ(fault.index, 5);
    EXPECT_EQ(fault.value, 0.0);
    EXPECT_TRUE(Parameters(bac) == before);
    // With a plausible sixth value the next entry is still read correctly.
    const std::string whole = "[rWr]\r\n0.6\r\n0.7\r\n0.8\r\n0.55\r\n0.65\r\n0.75\r\n"
                              "[rTBWCoeff]\r\n2.5\r\n0.1\r\n10.5\r\n0.33\r\n0.3\r\n0.08\r\n10.5\r\n0.25\r\n";
    ASSERT_EQ(bac.ReadParamFile(Write("whole.bac", whole).c_str()), 0);
    EXPECT_EQ(bac.rWr[5], 0.75);
    EXPECT_EQ(bac.rTBWCoeff[0], 2.5);
    EXPECT_EQ(bac.rTBWCoeff[7], 0.25);
}

// Here the file ends after five of six values. Unlike a short entry followed by another key, this
// is no fault: the incomplete entry is dropped as a whole, its first five values included, and the
// complete [rDel60] before it is taken.
TEST_F(ParamFile, ShortEntryAtEndIsNotTakenAtAll) {
    Cbac bac(16);
    Cbac reference(16);
    const std::string text = "[rDel60]\r\n1\r\n2\r\n3\r\n[rWr]\r\n0.6\r\n0.7\r\n0.8\r\n0.55\r\n0.65\r\n";
    ASSERT_EQ(bac.ReadParamFile(Write("short.bac", text).c_str()), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bac.rWr[i], reference.rWr[i]);
    }
    EXPECT_EQ(bac.rDel60[0], 1.0);
}

// The values wrap modulo 65536 before the range is checked: 65566 - 65536 = 30, and likewise 64,
// 90 and 120. The first file therefore passes although its numbers as written are far above the
// limit of 360.
TEST_F(ParamFile, TabsKeepLow16Bits) {
    Cbac bac(16);
    ASSERT_EQ(bac.ReadParamFile(Write("tabs.bac", "[w16Tabs]\n65566\n65600\n65626\n65656\n").c_str()), 0);
    EXPECT_EQ(bac.w16Tabs[0], 30);
    EXPECT_EQ(bac.w16Tabs[1], 64);
    EXPECT_EQ(bac.w16Tabs[2], 90);
    EXPECT_EQ(bac.w16Tabs[3], 120);
    // -1 keeps 65535 minutes, far beyond any meal: refused, and named as the value in effect.
    ParamRangeFault fault;
    ASSERT_EQ(bac.ReadParamFile(Write("minus.bac", "[w16Tabs]\n30\n-1\n90\n120\n").c_str(), &fault), 2);
    EXPECT_STREQ(fault.key, "[w16Tabs]");
    EXPECT_EQ(fault.index, 1);
    EXPECT_EQ(fault.value, 65535.0);
    // Still the 64 from the first file, since the refused one changed nothing.
    EXPECT_EQ(bac.w16Tabs[1], 64);
}

// Of two entries with the same key the first counts, so 0.07 and 0.05 stay and the later pair of
// 0.3 is ignored.
TEST_F(ParamFile, FirstOccurrenceWinsAndADecimalCommaIsRefused) {
    Cbac bac(16);
    const std::string twice = "[rWrDeltaTBW%]\n0.07\n0.05\n[rWrDeltaTBW%]\n0.3\n0.3\n";
    ASSERT_EQ(bac.ReadParamFile(Write("twice.bac", twice).c_str()), 0);
    EXPECT_EQ(bac.rWrDeltaTBW[0], 0.07);
    EXPECT_EQ(bac.rWrDeltaTBW[1], 0.05);
    // "0,7" would be read as 0 without a word: the file is not used, the value named as written.
    ParamRangeFault fault;
    const std::string comma = "[rWrDeltaTBW%]\n 0,7 \n0.05\n";
    ASSERT_EQ(bac.ReadParamFile(Write("comma.bac", comma).c_str(), &fault), 2);
    EXPECT_EQ(fault.kind, ParamFaultKind::DecimalComma);
    EXPECT_STREQ(fault.key, "[rWrDeltaTBW%]");
    EXPECT_EQ(fault.index, 0);
    // The fault gives the text without the blanks around it: " 0,7 " in the file becomes "0,7".
    EXPECT_EQ(fault.text, "0,7");
    EXPECT_EQ(bac.rWrDeltaTBW[0], 0.07);
}

// The upper curve is the worst case: per sex, its elimination and factor are the smallest of the
// three, its deficit too. Each value in range does not make the file usable.
TEST_F(ParamFile, CurvesOutOfOrderAreRefused) {
    // The three values of a group have to rise or stay equal. In 1.1, 2.0, 1.9 the first is still
    // the smallest, yet the file is refused because the last two fall. [rWr] holds two groups of
    // three, one per sex, and the fault names the start of the broken group: 3 for 0.5, 0.6, 0.55.
    const struct {
        const char* text;
        const char* key;
        int first;
    } cases[] = {
        {"[rDel60]\n1.1\n1.0\n1.9\n", "[rDel60]", 0},
        {"[rDel60]\n1.1\n2.0\n1.9\n", "[rDel60]", 0},
        {"[rWr]\n0.7\n0.6\n0.8\n0.5\n0.6\n0.7\n", "[rWr]", 0},
        {"[rWr]\n0.6\n0.7\n0.8\n0.5\n0.6\n0.55\n", "[rWr]", 3},
        {"[rResorpDef%]\n30\n20\n10\n", "[rResorpDef%]", 0},
    };
    for (const auto& c : cases) {
        Cbac bac(16);
        ParamRangeFault fault;
        ASSERT_EQ(bac.ReadParamFile(Write("order.bac", c.text).c_str(), &fault), 2) << c.text;
        EXPECT_EQ(fault.kind, ParamFaultKind::Order) << c.text;
        EXPECT_STREQ(fault.key, c.key);
        EXPECT_EQ(fault.index, c.first) << c.text;
        EXPECT_EQ(bac.rDel60[0], 1.1) << c.text; // nothing of the file taken
    }
    Cbac bac(16);
    // Equal neighbours are in order, so the check must not demand a strict rise.
    EXPECT_EQ(bac.ReadParamFile(Write("equal.bac", "[rDel60]\n1.5\n1.5\n1.5\n").c_str()), 0);
}

TEST_F(ParamFile, SetDefaultsAfterFileRestoresEverything) {
    Cbac bac(16);
    Cbac reference(16);
    ASSERT_EQ(bac.ReadParamFile((kFixtures + "/params_table_order.bac").c_str()), 0);
    // Guards the test itself: if the file had changed nothing, the comparison after SetDefaults
    // would prove nothing.
    EXPECT_FALSE(Parameters(bac) == Parameters(reference));
    bac.SetDefaults();
    EXPECT_TRUE(Parameters(bac) == Parameters(reference));
}

// The basis has no range check, so 7 is accepted and stays stored as 7. The code that uses it has
// to cope with values other than 0 and 1.
TEST_F(ParamFile, UncheckedBasisComputesAsMassPerMass) {
    Cbac bac(256);
    ASSERT_EQ(bac.ReadParamFile(Write("mode.bac", "[iBacMode]\n7\n").c_str()), 0);
    EXPECT_EQ(bac.iBacMode, 7);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 1);
    EXPECT_EQ(bac.rSpecGravAct, 0.7893);
    EXPECT_EQ(bac.Calculate(), 1);
}

// Each range at both edges and just outside, one value in an otherwise default file. A file with
// a value outside is not used at all, also the entries before it; the fault names the first one.
struct RangeCase {
    // The key stands without brackets, as DefaultEntry adds them. count is the number of lines of
    // the entry, index the one that gets value; shown stays empty for a value that is taken,
    // because there is no fault to compare.
    const char* key;
    int count;
    int index;
    double value;
    bool taken;
    std::string shown; // as the fault gives the value
};

// ParamFile already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ParamRangeTable : public ParamFile, public testing::WithParamInterface<RangeCase> {};

// Builds one complete entry from the defaults with the value at index replaced. The entry has to
// be complete, because a short one would be dropped or would swallow the next line.
std::string DefaultEntry(const char* key, int count, int index, double value) {
    Cbac defaults(1);
    std::string text = std::string("[") + key + "]\r\n";
    for (int i = 0; i < count; ++i) {
        double v = 0.0;
        // Turned into a std::string so that == below compares the text and not the pointers.
        const std::string k = key;
        if (k == "w16Tabs")
            v = defaults.w16Tabs[i];
        if (k == "rSpecGrav")
            v = defaults.rSpecGrav[i];
        if (k == "rDel60")
            v = defaults.rDel60[i];
        if (k == "rWr")
            v = defaults.rWr[i];
        if (k == "rTBWCoeff")
            v = defaults.rTBWCoeff[i];
        if (k == "rWrDeltaTBW%")
            v = defaults.rWrDeltaTBW[i];
        // The file gives this entry in percent while the field holds a fraction, so the default of
        // 0 is written directly and not copied from the field.
        if (k == "rResorpDef%")
            v = 0.0;
        char line[64];
        // 17 significant digits bring a double back unchanged when it is read again, so an edge
        // such as 3.5 or 0.3 is tested at its exact value. The tabs are whole minutes and are
        // written without a decimal point.
        std::snprintf(line, sizeof line, k == "w16Tabs" ? "%.0f\r\n" : "%.17g\r\n", i == index ? value : v);
        text += line;
    }
    return text;
}

TEST_P(ParamRangeTable, OutsideRefusesTheWholeFile) {
    const RangeCase& c = GetParam();
    Cbac bac(16);
    const auto before = Parameters(bac);
    // [iBacMode] first in the file: also not taken when the file is refused.
    const std::string text = "[iBacMode]\r\n1\r\n" + DefaultEntry(c.key, c.count, c.index, c.value);
    ParamRangeFault fault;
    const int32_t result = bac.ReadParamFile(Write("range.bac", text).c_str(), &fault);
    if (c.taken) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(bac.iBacMode, 1);
        return;
    }
    ASSERT_EQ(result, 2);
    EXPECT_TRUE(Parameters(bac) == before);
    EXPECT_EQ(std::string(fault.key), std::string("[") + c.key + "]");
    // Some values break the order of their group as well, such as 50.5 between two zeros. An order
    // fault would name the start of the group, index 0; index 1 is expected, so the range fault is
    // the one reported.
    EXPECT_EQ(fault.index, c.index);
    // Compared as text with six decimals, so 0.69 has to show as "0.690000" whatever its last
    // binary digits are.
    EXPECT_EQ(std::to_string(fault.value), c.shown);
    EXPECT_LE(fault.min, fault.max);
}

// The limits belong to the single value and not to the key: in [rTBWCoeff] the first value may be
// -20, while the second is refused at -0.01.
INSTANTIATE_TEST_SUITE_P(
    Edges, ParamRangeTable,
    testing::Values(
        RangeCase{"w16Tabs", 4, 3, 360, true, ""}, RangeCase{"w16Tabs", 4, 3, 361, false, "361.000000"},
        RangeCase{"w16Tabs", 4, 0, 0, true, ""}, RangeCase{"rSpecGrav", 2, 0, 0.7, true, ""},
        RangeCase{"rSpecGrav", 2, 1, 1e300, false, std::to_string(1e300)},
        RangeCase{"rSpecGrav", 2, 0, 0.69, false, "0.690000"}, RangeCase{"rDel60", 3, 2, 3.5, true, ""},
        RangeCase{"rDel60", 3, 0, 0.49, false, "0.490000"},
        RangeCase{"rDel60", 3, 1, -1.5, false, "-1.500000"}, RangeCase{"rWr", 6, 5, 1.0, true, ""},
        RangeCase{"rWr", 6, 3, 0.39, false, "0.390000"}, RangeCase{"rWr", 6, 4, 1.01, false, "1.010000"},
        RangeCase{"rTBWCoeff", 8, 0, -20, true, ""}, RangeCase{"rTBWCoeff", 8, 4, 20.5, false, "20.500000"},
        RangeCase{"rTBWCoeff", 8, 1, -0.01, false, "-0.010000"},
        RangeCase{"rTBWCoeff", 8, 6, 30.1, false, "30.100000"},
        RangeCase{"rTBWCoeff", 8, 7, 1.1, false, "1.100000"}, RangeCase{"rWrDeltaTBW%", 2, 1, 0.3, true, ""},
        RangeCase{"rWrDeltaTBW%", 2, 0, 0.31, false, "0.310000"},
        RangeCase{"rResorpDef%", 3, 2, 50, true, ""},
        RangeCase{"rResorpDef%", 3, 1, 50.5, false, "50.500000"},
        RangeCase{"rResorpDef%", 3, 0, -1, false, "-1.000000"}));

// Percent in the file becomes a fraction in the object, 10 to 0.1. The conversion may round in the
// last digit, hence the comparison with a small tolerance.
TEST_F(ParamFile, DeficitInPercentIsOptional) {
    Cbac bac(16);
    ASSERT_EQ(bac.ReadParamFile(Write("deficit.bac", "[rResorpDef%]\r\n10\r\n20\r\n30\r\n").c_str()), 0);
    EXPECT_DOUBLE_EQ(bac.rResorpDef[0], 0.1);
    EXPECT_DOUBLE_EQ(bac.rResorpDef[1], 0.2);
    EXPECT_DOUBLE_EQ(bac.rResorpDef[2], 0.3);
    // A file without the entry keeps it; SetDefaults puts 0 back.
    ASSERT_EQ(bac.ReadParamFile(Write("other.bac", "[rDel60]\r\n1\r\n1.5\r\n2\r\n").c_str()), 0);
    EXPECT_DOUBLE_EQ(bac.rResorpDef[2], 0.3);
    bac.SetDefaults();
    EXPECT_EQ(bac.rResorpDef[0], 0.0);
    EXPECT_EQ(bac.rResorpDef[2], 0.0);
}

} // namespace
