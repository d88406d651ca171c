// The fifteen inputs written as a session file and read back must come back as themselves:
// texts of up to 80 characters that the window can hold (any Windows-1252 character but the line
// breaks, which a one-line field never has), through the conversion to the window's Unicode and
// back, and any integers. Also the Windows-1252 conversion of arbitrary bytes taken as UTF-8.

#include "session/cp1252.h"
#include "session/session_data.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A text as the window holds it: Windows-1252 bytes without NUL, CR and LF, at most 80 of them.
std::string WindowText(FuzzedDataProvider& input) {
    std::string text = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 80));
    for (char& c : text) {
        if (c == '\0' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Arbitrary bytes as UTF-8: the conversion never grows a text and never fails.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (Utf8ToCp1252(raw).size() > raw.size()) {
        __builtin_trap();
    }

    FuzzedDataProvider input(data, size);
    SessionData written;
    for (auto* field : {&written.Datum, &written.Name, &written.Gewicht, &written.Groesse, &written.Alter,
                        &written.TrinkZeit, &written.Getr1_V, &written.Getr1_P, &written.Getr2_V,
                        &written.Getr2_P, &written.Getr3_V, &written.Getr3_P}) {
        const std::string bytes = WindowText(input);
        // The window's Unicode text and back: Windows-1252 holds every one of its characters.
        if (Utf8ToCp1252(Cp1252ToUtf8(bytes)) != bytes) {
            __builtin_trap();
        }
        field->value = bytes;
    }
    written.Mode.value = input.ConsumeIntegral<int32_t>();
    written.Geschlecht.value = input.ConsumeIntegral<int32_t>();
    written.MahlZeitIndex.value = input.ConsumeIntegral<int32_t>();

    const std::string file = SessionFileBytes(written);
    SessionData read;
    // Values the file does not overwrite would show as differences.
    for (auto* field :
         {&read.Datum, &read.Name, &read.Gewicht, &read.Groesse, &read.Alter, &read.TrinkZeit, &read.Getr1_V,
          &read.Getr1_P, &read.Getr2_V, &read.Getr2_P, &read.Getr3_V, &read.Getr3_P}) {
        field->value = "\x7f unread";
    }
    ReadSessionEntries(std::string_view(file), read);

    const auto same = [](const auto& a, const auto& b) { return a.value == b.value && b.present; };
    const bool all =
        same(written.Datum, read.Datum) && same(written.Mode, read.Mode) && same(written.Name, read.Name) &&
        same(written.Gewicht, read.Gewicht) && same(written.Groesse, read.Groesse) &&
        same(written.Alter, read.Alter) && same(written.Geschlecht, read.Geschlecht) &&
        same(written.MahlZeitIndex, read.MahlZeitIndex) && same(written.TrinkZeit, read.TrinkZeit) &&
        same(written.Getr1_V, read.Getr1_V) && same(written.Getr1_P, read.Getr1_P) &&
        same(written.Getr2_V, read.Getr2_V) && same(written.Getr2_P, read.Getr2_P) &&
        same(written.Getr3_V, read.Getr3_V) && same(written.Getr3_P, read.Getr3_P);
    if (!all) {
        __builtin_trap();
    }
    return 0;
}
