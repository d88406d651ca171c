/*
 * Checks conversion between UTF-8 and Windows-1252: a table of pairs drives the encoder, fixed
 * strings the decoder, and the last test chains both.
 */
#include "session/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string utf8;
    std::string cp1252;
};

class Utf8ToCp1252Test : public testing::TestWithParam<Case> {};

TEST_P(Utf8ToCp1252Test, ConvertsToFileBytes) {
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

// A character outside the code page gives one "?", as does E2 82 cut off before z, which is kept:
// "?z". C0 80 gives two, because C0 can never lead a sequence and 80 then counts as a stray.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToCp1252Test,
    testing::Values(Case{"ascii", "N. N.", "N. N."}, Case{"umlauts", "Jürgen Müßig", "J\xFCrgen M\xFC\xDFig"},
                    Case{"capitals", "ÄÖÜ", "\xC4\xD6\xDC"}, Case{"euro", "5 €", "5 \x80"},
                    Case{"punctuation_block", "„…“–—‰", "\x84\x85\x93\x96\x97\x89"},
                    Case{"last_of_block", "Ÿž", "\x9F\x9E"}, Case{"latin1_edge", "\u00A0ÿ", "\xA0\xFF"},
                    Case{"unassigned_byte_as_c1", "\u0081\u009D", "\x81\x9D"},
                    Case{"not_in_codepage", "a中b", "a?b"}, Case{"outside_bmp", "x😀y", "x?y"},
                    Case{"other_c1", "\u0080", "?"}, Case{"truncated_sequence", "a\xC3", "a?"},
                    Case{"truncated_before_ascii", "\xE2\x82z", "?z"},
                    Case{"stray_continuation", "\x80q", "?q"}, Case{"overlong_nul", "\xC0\x80", "??"},
                    Case{"overlong_three", "\xE0\x80\xAF", "?"}, Case{"surrogate", "\xED\xA0\x80", "?"},
                    Case{"beyond_unicode", "\xF4\x90\x80\x80", "?"}, Case{"invalid_lead", "\xFF\xFE", "??"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Cp1252ToUtf8Test, DecodesTheHighBlockAndLatin1) {
    EXPECT_EQ(Cp1252ToUtf8("J\xFCrgen M\xFC\xDFig"), "Jürgen Müßig");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x8A\x9C\x9F"), "€ŠœŸ");
    EXPECT_EQ(Cp1252ToUtf8("\xA0\xFF"), "\u00A0ÿ");
}

TEST(Cp1252ToUtf8Test, EveryByteSurvivesTheWayThroughUnicode) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // Bytes without a Windows-1252 character, such as 81, come back only by way of the control
    // code of the same number, U+0081.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

} // namespace
