// Run: build/bench/session/bench_read_big_files
// A session file and a parameter file of 100 MB each, their entries at the very end behind lines
// of filler, so that every key is searched through the whole file. The readers against the floor
// of reading the same bytes once, and against the stream reader searching every key in turn.

#include <benchmark/benchmark.h>

#include "engine/bac.h"
#include "engine/file_bytes.h"
#include "engine/keyed_file.h"
#include "session/session_data.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kFillerBytes = std::size_t{100} << 20;

class BigFiles {
  public:
    BigFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zecholin-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir_ = pattern;
        const std::string line = std::string(78, 'x') + "\r\n";
        std::string filler;
        filler.reserve(kFillerBytes + line.size());
        while (filler.size() < kFillerBytes) {
            filler += line;
        }
        Write(session_ = (dir_ / "zecholin.ini").string(), filler + SessionFileBytes(SessionData{}));
        Write(params_ = (dir_ / "bac_ini.bac").string(),
              filler + "\r\n[iBacMode]\r\n0\r\n\r\n[w16Tabs]\r\n30\r\n60\r\n90\r\n120\r\n\r\n[rDel60]\r\n1."
                       "1\r\n1.5\r\n1.9\r\n");
    }
    ~BigFiles() { std::filesystem::remove_all(dir_); }
    const std::string& session() const { return session_; }
    const std::string& params() const { return params_; }

  private:
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path dir_;
    std::string session_;
    std::string params_;
};

const BigFiles& Files() {
    static const BigFiles files;
    return files;
}

void BM_ReadSessionFile100MB(benchmark::State& state) {
    for (auto _ : state) {
        SessionData data;
        if (!ReadSessionData(Files().session(), data) || !data.Getr3_P.present) {
            state.SkipWithError("the entries were not found");
        }
    }
}
BENCHMARK(BM_ReadSessionFile100MB)->Unit(benchmark::kMillisecond);

void BM_ReadParamFile100MB(benchmark::State& state) {
    for (auto _ : state) {
        Cbac bac(16);
        if (bac.ReadParamFile(Files().params().c_str()) != 0 || bac.rDel60[2] != 1.9) {
            state.SkipWithError("the entries were not found");
        }
    }
}
BENCHMARK(BM_ReadParamFile100MB)->Unit(benchmark::kMillisecond);

// The floor: the session file's bytes read once into memory.
void BM_ReadBytesOnce100MB(benchmark::State& state) {
    for (auto _ : state) {
        FileBytes bytes;
        ReadRegularFile(Files().session().c_str(), bytes);
        benchmark::DoNotOptimize(bytes.view().data());
    }
}
BENCHMARK(BM_ReadBytesOnce100MB)->Unit(benchmark::kMillisecond);

// The stream reader, which rereads the file from its start for each of the fifteen keys.
void BM_StreamReaderFifteenKeys100MB(benchmark::State& state) {
    for (auto _ : state) {
        FILE* stream = std::fopen(Files().session().c_str(), "r");
        char slot[81];
        for (const char* key : {"[Datum]", "[Mode]", "[Name]", "[Gewicht]", "[Groesse]", "[Alter]",
                                "[Geschlecht]", "[MahlZeitIndex]", "[TrinkZeit]", "[Getr1_V]", "[Getr1_P]",
                                "[Getr2_V]", "[Getr2_P]", "[Getr3_V]", "[Getr3_P]"}) {
            benchmark::DoNotOptimize(ReadKeyValues(stream, slot, key, 1, 's'));
        }
        std::fclose(stream);
    }
}
BENCHMARK(BM_StreamReaderFifteenKeys100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Files(); // the 200 MB of files are written before anything is timed
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
