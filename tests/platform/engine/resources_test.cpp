/*
 * Checks how the resource cache lets go of assets and what a later load then does. The fixture
 * writes small note files into a temporary folder, registers a loader for each of two asset types
 * and marks one type as releasable. The loader's read counter tells a cached answer from a fresh
 * read.
 */
#include <fstream>

#include "engine_fixture.h"
#include "platform/engine/resources.h"

namespace tamsolo::test {
namespace {

// A note names the note it leans on ("-" for none), as a template names its pictures.
struct Note : Asset {
    std::shared_ptr<Note> next;
    // Raised by the Note loader alone; static, so SetUp has to put it back to 0 for each test.
    static inline int reads = 0;
};
// Derives from Note but is never marked releasable itself, so it shows that the mark does not pass
// to a derived type.
struct KeptNote : Note {};

class ReleaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("tamsolo-release-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (auto [name, next] : {std::pair{"a", "b"}, {"b", "-"}, {"c", "-"}})
            std::ofstream(dir / (std::string(name) + ".note")) << next;
        std::ofstream(dir / "k.kept") << "-";
        Resources::RegisterLoader<Note>({".note"}, [](const std::filesystem::path& file, const std::string&) {
            ++Note::reads;
            std::string next;
            std::ifstream(file) >> next;
            auto note = std::make_shared<Note>();
            // Loads from inside a loader: asking for "a" also caches "b", which then has two
            // owners, the cache and a.
            if (next != "-") note->next = Resources::Load<Note>(next);
            return note;
        });
        Resources::RegisterLoader<KeptNote>({".kept"}, [](const std::filesystem::path&, const std::string&) {
            return std::make_shared<KeptNote>();
        });
        Resources::SetReleasable<Note>();
        Resources::SetRoot(dir);
        Note::reads = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(ReleaseTest, WhatOnlyTheCacheHoldsGoesWithWhatItAloneHeldAndLoadsAgainWhenAsked) {
    const Note* kept = Resources::Load<KeptNote>("k").get();
    std::shared_ptr<Note> held = Resources::Load<Note>("c");
    // The returned shared_ptr dies at the end of this line, which leaves the cache as a's sole
    // owner.
    const Note* a = Resources::Load<Note>("a").get();  // and b, through a
    EXPECT_EQ(Note::reads, 3);

    // a goes, and then b, which only a held; c is still shown; k is not of a type that may go.
    EXPECT_EQ(Resources::ReleaseUnused(), 2u);
    EXPECT_EQ(Resources::Load<Note>("c"), held);
    EXPECT_EQ(Resources::Load<KeptNote>("k").get(), kept);
    EXPECT_EQ(Note::reads, 3);

    auto again = Resources::Load<Note>("a");
    // The 3 reads so far plus one each for a and b.
    EXPECT_EQ(Note::reads, 5) << "a and b are read anew";
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->next, nullptr);
    (void)a;
}

TEST_F(ReleaseTest, AFailureStaysCachedSoItIsReportedOnce) {
    EXPECT_EQ(Resources::Load<Note>("missing"), nullptr);
    EXPECT_TRUE(host->log().Contains("missing", Log::Level::Error));
    host->log().Clear();
    // The cached failure has to survive this call, or the next load would report it a second time.
    Resources::ReleaseUnused();
    EXPECT_EQ(Resources::Load<Note>("missing"), nullptr);
    EXPECT_FALSE(host->log().Contains("missing", Log::Level::Error));
}

}  // namespace
}  // namespace tamsolo::test
