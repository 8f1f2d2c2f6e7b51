// From a change of the progress to the save file: a sticker granted and the frame that writes it, and a
// frame in which nothing changed (what the save path costs every frame). The file goes to a memory file
// system without flushing, so the figures are the code's and the system calls', not the disk's.
//   build/bench/bench_save_path [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/db.h"
#include "persistence/progress.h"
#include "persistence/register_types.h"
#include "platform/engine/headless_host.h"
#include "platform/services/data_folder.h"

namespace {

using namespace tamsolo;

// A headless world with the app object's DB (12 activities, 3 open), saving into a fresh folder.
class SaveWorld {
public:
    SaveWorld() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tamsolo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
        RegisterPersistenceTypes();
        host = std::make_unique<HeadlessHost>();
        DataFolder::SetOverride(folder);
        GameObject* app = host->world().CreateObject("App");
        app->SetActive(false);
        db = app->AddComponent<DB>();
        db->unlockedAtStart = std::vector<bool>(12, false);
        for (int i = 0; i < 3; ++i)
            db->unlockedAtStart[static_cast<size_t>(i)] = true;
        db->syncSaves = false;
        app->SetActive(true);
        host->Step();
    }
    ~SaveWorld() {
        host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<HeadlessHost> host;
    DB* db = nullptr;
};

void BM_StickerGrantedToFile(benchmark::State& state) {
    SaveWorld w;
    int kind = 0;
    for (auto _ : state) {
        Progress::Current().GrantSticker(kind);
        kind = (kind + 1) % 5;
        w.host->Step();
    }
}
BENCHMARK(BM_StickerGrantedToFile);

void BM_FrameWithoutProgress(benchmark::State& state) {
    SaveWorld w;
    for (auto _ : state)
        w.host->Step();
}
BENCHMARK(BM_FrameWithoutProgress);

}  // namespace

BENCHMARK_MAIN();
