/*
 * Exercises opening links in an external program and reading default routes from route table text.
 * Most link tests install a small shell script as the opener, call Application::OpenURL() and then
 * wait, because the opener runs as a separate process and its outcome arrives later. What the
 * script recorded, the children listed under /proc and the list of failed links then show what
 * really happened. The opener and the failed links belong to the current world, so a test needs a
 * QuietWorld before it sets or reads them. The route tests are plain text in, interface names out.
 */
#include "platform/services/application.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "scoped_env.h"
#include "temp_folder.h"
#include "tests/support/quiet_world.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace tamsolo {
namespace {

using namespace std::chrono_literals;

// An opener that records its arguments (NUL-separated) and where its stdio points, one file per run.
class RecordingOpener {
public:
    // The members are built before this body runs, so the folder and the world are ready when
    // SetOpener() is called. They go in reverse order: the world, then the HOME setting, then the
    // folder both relied on.
    RecordingOpener() {
        std::filesystem::create_directory(Records());
        const std::filesystem::path script = temp_.Path() / "opener";
        // Each run names its files after the shell's process id, so parallel runs don't mix. The
        // arguments go to .args, then the stdio targets to .stdio, and only then is .args renamed
        // to .done. A .done file therefore means that both records are complete.
        TempFolder::Write(script,
                          "#!/bin/sh\n"
                          "out=\"" +
                              Records().string() +
                              "/$$\"\n"
                              "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.args\"\n"
                              "stdio=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                              "printf '%s\\n' \"$stdio\" > \"$out.stdio\"\n"
                              "mv \"$out.args\" \"$out.done\"\n");
        // The script is started as a program, so it needs the execute permission.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // Were a shell to see a link, "~" would be this sandbox, never the real home.
        std::filesystem::create_directories(Home());
        TempFolder::Write(Home() / "keep", "still here");
        home_.emplace("HOME", Home().c_str());
        Application::SetOpener(script.string());
    }

    std::filesystem::path Records() const { return temp_.Path() / "records"; }
    std::filesystem::path Sandbox() const { return temp_.Path(); }
    std::filesystem::path Home() const { return temp_.Path() / "home"; }

    struct Run {
        std::vector<std::string> args;
        std::string stdio;
    };
    // Waits (with a generous bound) until this many runs have finished, and returns them.
    std::vector<Run> WaitForRuns(size_t count) const {
        // On a time-out the runs found so far are returned without a failure, so callers must
        // check the number or the contents. The order is that of the directory listing, which is
        // unspecified; callers sort before they compare.
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        std::vector<Run> runs;
        while (std::chrono::steady_clock::now() < giveUp) {
            // Every round reads the whole folder again, so runs kept from the round before would
            // be counted twice.
            runs.clear();
            for (const auto& entry : std::filesystem::directory_iterator(Records())) {
                if (entry.path().extension() != ".done") continue;
                Run run;
                const std::string raw = TempFolder::Read(entry.path());
                for (size_t at = 0; at < raw.size();) {
                    // The script ends each argument with a NUL, so "ab\0c\0" gives "ab" from 0 to
                    // 2 and "c" from 3 to 4, and at = 5 ends the loop. An empty argument still
                    // counts as one.
                    const size_t end = raw.find('\0', at);
                    run.args.push_back(raw.substr(at, end - at));
                    at = end + 1;
                }
                run.stdio = TempFolder::Read(std::filesystem::path(entry.path()).replace_extension(".stdio"));
                runs.push_back(run);
            }
            if (runs.size() >= count) break;
            std::this_thread::sleep_for(10ms);
        }
        return runs;
    }

private:
    TempFolder temp_;
    std::optional<ScopedEnv> home_;
    test::QuietWorld world_;  // the opener is a setting of the world
};

// Children of this process that have not been reaped yet (zombies included).
size_t ChildCount() {
    // The kernel lists children per thread that started them, so the files of all threads are
    // added up. Each id is followed by a space: "120 121 " counts as 2.
    size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string children = TempFolder::Read(task.path() / "children");
        count += static_cast<size_t>(std::count(children.begin(), children.end(), ' '));
    }
    return count;
}

// Waits (at most 20 s) until every child of this process has been reaped.
void WaitForNoChildren() {
    // Running out of time is not reported here; a test that depends on the outcome checks
    // ChildCount() afterwards.
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (ChildCount() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(10ms);
}

// IsOpenableLink() and OpenURL() must agree on each case, and a warning must appear exactly when a
// link is refused. The table covers schemes in either case, schemes with nothing behind them, a
// leading space or dash, control characters and a link of 9020 characters.
TEST(ApplicationTest, OnlyWebStoreAndMailLinksAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Store?id=com.tamsolo.academy&hl=en", true},
        {"market://details?id=com.tamsolo.academy", true},
        {"mailto:?subject=Kids%20app&body=Get%20it", true},
        {"https://x/?a=1;rm -rf ~", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>hi</b>", false},
        {"ftp://example.com/file", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
        {"--help", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\x01", false},
        {"https://example.com/\x7f", false},
        {"https:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"market:details?id=x", false},
        {"mailto:", false},
        {"https://example.com/" + std::string(9000, 'a'), false},
    };
    RecordingOpener opener;
    size_t opened = 0;
    for (const Case& c : cases) {
        // Cut to 60 characters so the overlong link doesn't flood a failure message.
        SCOPED_TRACE(c.url.substr(0, 60));
        Log::Capture log;
        EXPECT_EQ(Application::IsOpenableLink(c.url), c.opened);
        EXPECT_EQ(Application::OpenURL(c.url), c.opened);
        EXPECT_EQ(log.Contains("Link not opened", Log::Level::Warning), !c.opened);
        // Counts the links the opener must receive, which is how many runs to wait for below.
        opened += c.opened ? 1 : 0;
    }
    // Every allowed link reached the opener, and nothing else did.
    std::vector<std::string> seen;
    // All arguments go into one list, so a link split in two or an extra argument would show up as
    // a difference from expected.
    for (const auto& run : opener.WaitForRuns(opened))
        seen.insert(seen.end(), run.args.begin(), run.args.end());
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.opened) expected.push_back(c.url);
    }
    // The openers run side by side and finish in any order, so both lists are sorted before the
    // comparison.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST(ApplicationTest, TheLinkReachesTheOpenerAsOneArgumentWithoutAShell) {
    RecordingOpener opener;
    // This file exists only if a shell ran one of the touch commands or redirections in the links
    // below.
    const std::string pwned = (opener.Sandbox() / "pwned").string();
    const std::vector<std::string> urls = {
        "https://x/?a=1;rm -rf ~",
        "https://x/?q=$(touch " + pwned + ")",
        "https://x/?q=`touch " + pwned + "`",
        "https://x/?a=1&&touch " + pwned + "|cat>" + pwned + " 'quoted' \"double\" *",
    };
    for (const std::string& url : urls)
        ASSERT_TRUE(Application::OpenURL(url));

    const auto runs = opener.WaitForRuns(urls.size());
    ASSERT_EQ(runs.size(), urls.size());
    std::vector<std::string> seen;
    for (const auto& run : runs) {
        ASSERT_EQ(run.args.size(), 1u);
        seen.push_back(run.args[0]);
        // The three lines are the targets of descriptors 0, 1 and 2: the opener shares none of the
        // test's own input or output.
        EXPECT_EQ(run.stdio, "/dev/null\n/dev/null\n/dev/null\n");
    }
    std::vector<std::string> expected = urls;
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    // Checked only after all runs have finished, when a command hidden in a link would have had
    // its chance to act.
    EXPECT_FALSE(std::filesystem::exists(pwned));
    EXPECT_EQ(TempFolder::Read(opener.Home() / "keep"), "still here");

    // The finished openers are reaped: no zombie is left behind.
    WaitForNoChildren();
    EXPECT_EQ(ChildCount(), 0u);
}

// A program that can't be started is known at once, so OpenURL() itself returns false. An opener
// that starts and then fails returns true and is reported later, as the next test shows.
TEST(ApplicationTest, AMissingOpenerIsAnErrorLine) {
    test::QuietWorld world;  // the opener is a setting of the world
    Application::SetOpener("/nonexistent/tamsolo-opener");
    Log::Capture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_TRUE(log.Contains("cannot start /nonexistent/tamsolo-opener", Log::Level::Error));
}

// An opener that fails is reported by its reaper thread to the world that opened the link, also when
// that world is gone by then, and never to another one.
TEST(ApplicationTest, AFailedOpenerIsReportedToTheWorldThatOpenedTheLink) {
    TempFolder temp;
    const std::filesystem::path slow = temp.Path() / "slow-failing-opener";
    // The pause leaves time to destroy the world below while the opener is still running.
    TempFolder::Write(slow, "#!/bin/sh\nsleep 0.2\nexit 1\n");
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);

    auto gone = std::make_unique<test::QuietWorld>();  // each world's own log: quiet
    Application::SetOpener(slow.string());
    ASSERT_TRUE(Application::OpenURL("https://example.com/gone"));
    gone.reset();
    WaitForNoChildren();  // the reaper reports into what the gone world left behind

    test::QuietWorld a;
    test::QuietWorld b;
    for (World* world : {&a, &b}) {
        World::SetCurrent(*world);
        // "false" is the standard command that does nothing but exit with status 1, so the link
        // counts as started and then as failed.
        Application::SetOpener("false");
        ASSERT_TRUE(Application::OpenURL(world == &a ? "https://example.com/a" : "https://example.com/b"));
    }
    WaitForNoChildren();
    // That no child is left only proves that the processes were reaped; the report may reach the
    // world a moment later. Hence the polling, which stops at the first non-empty list or after 20
    // s. The world is made current first because TakeFailedLinks() reads the current one.
    auto takeFrom = [](World& world) {
        World::SetCurrent(world);
        std::vector<std::string> failed;
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (failed.empty() && std::chrono::steady_clock::now() < giveUp) {
            failed = Application::TakeFailedLinks();
            std::this_thread::sleep_for(10ms);
        }
        return failed;
    };
    // Comparing the whole list also shows that neither the other world's link nor the gone world's
    // ended up here.
    EXPECT_EQ(takeFrom(a), std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(takeFrom(b), std::vector<std::string>{"https://example.com/b"});
}

// Threads of this process.
size_t ThreadCount() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Openers still running share one reaper, and while 32 are, a further link is refused with a line rather
// than piling up processes; once they end, links open again.
TEST(ApplicationTest, OpenersShareOneReaperAndOnlySoManyRunAtOnce) {
    TempFolder temp;
    const std::filesystem::path release = temp.Path() / "release";
    const std::filesystem::path waiting = temp.Path() / "waiting-opener";
    // Each opener loops until the release file exists, so all 32 are certain to be running when
    // the next link is tried.
    TempFolder::Write(waiting, "#!/bin/sh\nwhile [ ! -e '" + release.string() + "' ]; do sleep 0.02; done\n");
    std::filesystem::permissions(waiting, std::filesystem::perms::owner_all);
    test::QuietWorld world;
    Application::SetOpener(waiting.string());
    Application::TakeFailedLinks();

    // Counted before the first link is opened, so that a reaper thread started by it shows up as
    // the one extra allowed below.
    const size_t threads = ThreadCount();
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(Application::OpenURL("https://example.com/" + std::to_string(i)));
    EXPECT_LE(ThreadCount(), threads + 1);
    {
        Log::Capture log;
        EXPECT_FALSE(Application::OpenURL("https://example.com/one-too-many"));
        EXPECT_TRUE(log.Contains("still being opened", Log::Level::Warning));
    }
    // A refused link joins the same list as those whose opener failed. Taking the list also
    // empties it, which the last check of this test relies on.
    EXPECT_EQ(Application::TakeFailedLinks(), std::vector<std::string>{"https://example.com/one-too-many"});

    // Creating the file lets all 32 openers end. They must be gone before the next link, since
    // running openers are what the limit counts.
    TempFolder::Write(release, "");
    WaitForNoChildren();
    EXPECT_EQ(ChildCount(), 0u);
    EXPECT_TRUE(Application::OpenURL("https://example.com/after"));
    WaitForNoChildren();
    EXPECT_TRUE(Application::TakeFailedLinks().empty());  // every opener ended well
}

TEST(ApplicationTest, DefaultRoutesAreReadFromTheRouteTables) {
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Case {
        const char* name;
        std::string table;
        std::set<std::string> expected;
    };
    // A default route has destination and mask zero. Flags 0003 mean up with a gateway; 0002 lacks
    // the up bit, and 0201 is up but carries the reject bit, so neither of these gives an
    // interface.
    const Case v4[] = {
        {"default via eth0",
         header + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                  "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         {"eth0"}},
        {"local network only", header + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", {}},
        {"default route down",
         header + "wlan0\t00000000\t0100A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n",
         {}},
        {"unreachable default", header + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", {}},
        {"two defaults",
         header + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                  "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         {"eth0", "wlan0"}},
        {"empty", "", {}},
    };
    for (const Case& c : v4) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Application::DefaultRouteInterfaces(c.table), c.expected);
    }
    // An IPv6 address is 32 hex digits in this table, and the two digits after it are the prefix
    // length, so a default route is all zeros with 00. This table has no header line. The loopback
    // row looks like a default route too, but its flags 00200200 include the reject bit 0200.
    const std::string zero(32, '0');
    const Case v6[] = {
        {"default via eth0",
         zero + " 00 " + zero +
             " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n" +
             "fe800000000000000000000000000000 40 " + zero + " 00 " + zero +
             " 00000100 00000001 00000000 00000001 eth0\n",
         {"eth0"}},
        {"loopback reject route",
         zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n",
         {}},
    };
    for (const Case& c : v6) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Application::DefaultRouteInterfacesV6(c.table), c.expected);
    }
}

}  // namespace
}  // namespace tamsolo
