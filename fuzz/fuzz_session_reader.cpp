// The session file reader on arbitrary file contents.

#include "fuzz_input.h"
#include "session/session_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static FuzzFile file;
    SessionData session;
    if (!ReadSessionData(file.Fill(data, size), session)) {
        __builtin_trap(); // the file exists, so it must be read
    }
    // A text is read whole, past its first 80 characters, but never grows beyond what the file
    // holds: reading invents no characters.
    for (const auto* text : {&session.Datum, &session.Name, &session.Gewicht, &session.Groesse,
                             &session.Alter, &session.TrinkZeit, &session.Getr1_V, &session.Getr1_P,
                             &session.Getr2_V, &session.Getr2_P, &session.Getr3_V, &session.Getr3_P}) {
        if (text->present && text->value.size() > size) {
            __builtin_trap();
        }
    }
    return 0;
}
