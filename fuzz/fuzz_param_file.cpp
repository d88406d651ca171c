// Cbac::ReadParamFile on arbitrary file contents.

#include "engine/bac.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static FuzzFile file;
    static Cbac bac(256);
    bac.SetDefaults();
    if (bac.ReadParamFile(file.Fill(data, size).c_str()) != 0) {
        __builtin_trap(); // the file exists, so it must be read
    }
    return 0;
}
