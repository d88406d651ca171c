// Cbac::ReadParamFile on arbitrary file contents.

#include "engine/bac.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static FuzzFile file;
    static Cbac bac(256);
    bac.SetDefaults();
    // The file exists, so it must be read: used (0) or refused as a whole for an implausible
    // value (2), never "cannot be opened" (1).
    const int32_t result = bac.ReadParamFile(file.Fill(data, size).c_str());
    if (result != 0 && result != 2) {
        __builtin_trap();
    }
    return 0;
}
