// The save file's costs: the record in memory, and the file with and without flushing to the disk.
//   build-save/bench/bench_persistence [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/record/nrbf_reader.h"
#include "persistence/record/nrbf_writer.h"
#include "persistence/record/save_file.h"

namespace {

using namespace tamsolo;

Prefs DefaultRecord() {
    return Prefs::MakeDefault(5, 4, 12, 3);
}

// A fresh folder on the disk (the system's temporary folder), or with `inMemory` on a memory file
// system, which shows the cost of the code and the system calls without the disk's.
class Folder {
public:
    explicit Folder(bool inMemory) {
        const std::filesystem::path base = inMemory && std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tamsolo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void BM_ReadDefaultRecord(benchmark::State& state) {
    const std::vector<uint8_t> bytes = NrbfWriter::Write(DefaultRecord());
    for (auto _ : state) {
        LoadResult read = NrbfReader::Read(bytes);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadDefaultRecord);

void BM_WriteDefaultRecord(benchmark::State& state) {
    const Prefs prefs = DefaultRecord();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = NrbfWriter::Write(prefs);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_WriteDefaultRecord);

void BM_LoadFile(benchmark::State& state) {
    Folder folder(state.range(0) != 0);
    const auto file = folder.path / "file";
    if (!SaveFile::Save(DefaultRecord(), file)) return state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        LoadResult loaded = SaveFile::Load(file);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadFile)->ArgName("memory_fs")->Arg(0)->Arg(1);

void SaveFileBench(benchmark::State& state, bool sync) {
    Folder folder(state.range(0) != 0);
    const auto file = folder.path / "file";
    const Prefs prefs = DefaultRecord();
    SaveFile::SaveOptions options;
    options.sync = sync;
    for (auto _ : state) {
        if (!SaveFile::Save(prefs, file, options)) return state.SkipWithError("save failed");
    }
}
void BM_SaveFileWithoutSync(benchmark::State& state) {
    SaveFileBench(state, false);
}
void BM_SaveFileSynced(benchmark::State& state) {
    SaveFileBench(state, true);
}
BENCHMARK(BM_SaveFileWithoutSync)->ArgName("memory_fs")->Arg(0)->Arg(1);
BENCHMARK(BM_SaveFileSynced)->ArgName("memory_fs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
