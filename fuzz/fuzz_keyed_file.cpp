// ReadKeyValues on arbitrary file contents with a key, count and type taken from the input, from
// a stream and from the same bytes in memory, which must agree.
// Input layout: type byte ('d', 'i', 's', anything else an unknown type), count byte (count + 2,
// modulo 20), key length byte (modulo 16), the key, then the file's bytes.

#include "engine/keyed_file.h"
#include "fuzz_input.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static FuzzFile file;
    if (size < 3) {
        return 0;
    }
    const char type = data[0] == 'd' || data[0] == 'i' || data[0] == 's' ? static_cast<char>(data[0]) : 'x';
    // -2 .. 17 values: zero and negative counts are legal and must store nothing.
    const int count = static_cast<int>(data[1] % 20) - 2;
    const std::size_t keyLength = data[2] % 16;
    data += 3;
    size -= 3;
    if (size < keyLength) {
        return 0;
    }
    const std::string key(reinterpret_cast<const char*>(data), keyLength);
    data += keyLength;
    size -= keyLength;

    // The block is exactly as large as the caller must provide, so that any write beyond it
    // is caught by AddressSanitizer.
    const std::size_t slot = type == 's' ? 81 : type == 'd' ? sizeof(double) : sizeof(int32_t);
    std::vector<unsigned char> values(count > 0 ? slot * static_cast<std::size_t>(count) : 1, 0xA5);

    FILE* stream = std::fopen(file.Fill(data, size).c_str(), "r");
    if (stream == nullptr) {
        return 0;
    }
    const int found = ReadKeyValues(stream, values.data(), key.c_str(), count, type);
    std::fclose(stream);
    if (found != 0 && found != 1) {
        __builtin_trap();
    }
    // The same bytes searched in memory, as the program's readers do, give exactly the same.
    std::vector<unsigned char> fromMemory(values.size(), 0xA5);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ReadKeyValues(text, fromMemory.data(), key.c_str(), count, type) != found || fromMemory != values) {
        __builtin_trap();
    }
    // Every text slot that was filled is terminated within its 81 bytes.
    if (type == 's' && found == 1) {
        for (int k = 0; k < count; ++k) {
            if (std::memchr(values.data() + 81 * static_cast<std::size_t>(k), '\0', 81) == nullptr) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
