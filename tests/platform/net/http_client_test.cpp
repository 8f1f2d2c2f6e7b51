/*
 * Runs HttpClient against small servers on this machine and checks how transfers end: success,
 * HTTP error, network error, unusable data or cancellation. A request is carried out on a worker
 * thread, but its result becomes visible only when the calling thread pumps the client, so the
 * tests alternate between waiting and pumping. Server handlers receive the connected socket and
 * the request head and write the raw reply themselves, which lets them stall, drip or send too
 * much. Shutdown is the exception to the pumping rule, as it settles requests directly.
 */
#include "platform/net/http_client.h"

#include "local_http_server.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace tamsolo {
namespace {

using namespace std::chrono_literals;

// Waits for the worker and pumps like a frame loop would; gives up after a generous bound.
void PumpUntilDone(HttpClient& client, const HttpRequest& request) {
    // Twenty seconds is well above the limits set by Quick(). Giving up is not reported here; the
    // caller's own checks on the result then fail.
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        client.WaitForResults(50ms);
        client.Pump();
    }
}

HttpClient::Options Quick() {
    HttpClient::Options o;
    o.connectTimeout = 2s;
    o.totalTimeout = 5s;
    return o;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Requests to 127.0.0.1 must never go through a proxy of the machine.
        ::setenv("no_proxy", "*", 1);
        ::setenv("NO_PROXY", "*", 1);
    }
};

TEST_F(HttpClientTest, TextBodyArrivesWhole) {
    std::string body(300 * 1024, '\0');  // many write callbacks' worth
    // Each run of 26 letters is shifted by one from the run before (index 0 gives 'a', 26 gives
    // 'b'), so the pattern repeats only after 676 bytes and a lost or swapped block shows up.
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    LocalHttpServer server(
        [&](int s, const std::string&) { LocalHttpServer::Send(s, LocalHttpServer::Reply(200, body)); });
    HttpClient client(Quick());

    auto request = client.GetText(server.Url("/gamesdata/games_server_data.json"));
    PumpUntilDone(client, *request);

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), body);
    EXPECT_EQ(request->Error(), "");
}

TEST_F(HttpClientTest, HttpErrorKeepsStatusAndBody) {
    LocalHttpServer server([](int s, const std::string&) {
        LocalHttpServer::Send(s, LocalHttpServer::Reply(404, "<h1>Not here</h1>"));
    });
    HttpClient client(Quick());

    auto request = client.GetText(server.Url("/missing"));
    PumpUntilDone(client, *request);

    EXPECT_EQ(request->Result(), HttpResult::HttpError);
    EXPECT_EQ(request->StatusCode(), 404);
    // The server did answer, so its body is kept, unlike the network errors below, whose text is
    // empty.
    EXPECT_EQ(request->Text(), "<h1>Not here</h1>");
    EXPECT_NE(request->Error(), "");
}

// Transfers that must end as network errors, each with its own server and client, all running at once.
TEST_F(HttpClientTest, FailedTransfersAreNetworkErrors) {
    // A bound socket that never listens: connecting to it is refused.
    const int closedPort = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0 from the zeroed address lets the system pick a free port, which getsockname then
    // reads back. The socket stays open until the end of the test so that no other program can
    // take the port meanwhile.
    ASSERT_EQ(::bind(closedPort, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(closedPort, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    const std::string twoMiB(2 << 20, 'x');
    struct Case {
        const char* name;
        LocalHttpServer::Handler handler;  // null: no server
        std::string url;                   // used when there is no server
        HttpClient::Options options;
        const char* errorPart;
    };
    HttpClient::Options shortTotal = Quick();
    shortTotal.totalTimeout = 700ms;
    HttpClient::Options stallLimit = Quick();
    // This is above the 20 s bound of PumpUntilDone, so only the 1 s low-speed limit can end the
    // stalled transfer in time.
    stallLimit.totalTimeout = 30s;
    stallLimit.lowSpeedTime = 1s;

    std::vector<Case> cases = {
        {"refused", nullptr, refusedUrl, Quick(), "connect"},
        {"never answers", [](int s, const std::string&) { LocalHttpServer::WaitForClose(s); }, "", shortTotal,
         "timed out"},
        {"slow drip",
         [](int s, const std::string&) {
             // Bytes keep coming, so the connection is never idle, but at one per 20 ms the
             // announced 100000 would take over half an hour. The total limit of 700 ms has to cut
             // in.
             LocalHttpServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
             while (LocalHttpServer::Send(s, "x"))
                 std::this_thread::sleep_for(20ms);
         },
         "", shortTotal, "timed out"},
        {"stalled", [](int s, const std::string&) { LocalHttpServer::WaitForClose(s); }, "", stallLimit,
         "too slow"},
        {"announced body over the limit",
         [&](int s, const std::string&) { LocalHttpServer::Send(s, LocalHttpServer::Reply(200, twoMiB)); },
         "", Quick(), "larger than the limit of 1048576 bytes"},
        {"streamed body over the limit",
         [](int s, const std::string&) {
             LocalHttpServer::Send(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
             const std::string chunk(64 * 1024, 'y');
             // With no Content-Length the client has to count what it receives: 16 chunks make
             // exactly 1 MiB and the 17th passes the limit. The loop ends when Send fails, or
             // after 64 MiB if the client never stops reading.
             for (int i = 0; i < 1024 && LocalHttpServer::Send(s, chunk); ++i) {
             }
         },
         "", Quick(), "larger than the limit of 1048576 bytes"},
        {"redirect to a file",
         [](int s, const std::string&) {
             // A redirect must not turn a web request into reading a local file, so following it
             // has to fail and name the scheme.
             LocalHttpServer::Send(s, LocalHttpServer::Reply(302, "", "Location: file:///etc/passwd\r\n"));
         },
         "", Quick(), "file"},
        {"redirect loop",
         [](int s, const std::string&) {
             // The new path gets the same answer again, so the client's own cap on redirects must
             // end the chain.
             LocalHttpServer::Send(s, LocalHttpServer::Reply(302, "", "Location: /again\r\n"));
         },
         "", Quick(), "redirects"},
        {"file scheme", nullptr, "file:///etc/passwd", Quick(), "file"},
    };

    std::vector<std::unique_ptr<LocalHttpServer>> servers;
    std::vector<std::unique_ptr<HttpClient>> clients;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // All transfers are started before the first one is waited for, so their timeouts overlap
    // instead of adding up.
    for (Case& c : cases) {
        std::string url = c.url;
        if (c.handler) {
            servers.push_back(std::make_unique<LocalHttpServer>(c.handler));
            url = servers.back()->Url("/");
        }
        clients.push_back(std::make_unique<HttpClient>(c.options));
        requests.push_back(clients.back()->GetText(url));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        PumpUntilDone(*clients[i], *requests[i]);
        EXPECT_EQ(requests[i]->Result(), HttpResult::NetworkError);
        EXPECT_NE(requests[i]->Error().find(cases[i].errorPart), std::string::npos) << requests[i]->Error();
        // This holds even where part of a body had already arrived, as in the slow drip.
        EXPECT_EQ(requests[i]->Text(), "");
    }
    clients.clear();  // closes the connections the handlers wait on
    ::close(closedPort);
}

std::string PngBytes(SDL_Surface* surface) {
    std::string bytes(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open after saving, because its position is read next as the length of
    // the PNG.
    EXPECT_EQ(IMG_SavePNG_RW(surface, rw, 0), 0) << IMG_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return bytes;
}

TEST_F(HttpClientTest, PicturesDecodeToRgbaOrFail) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(source, nullptr);
    auto* px = static_cast<uint8_t*>(source->pixels);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = px + y * source->pitch + x * 4;
            p[0] = static_cast<uint8_t>(40 * x);
            p[1] = static_cast<uint8_t>(100 * y);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(x == 1 ? 128 : 255);
        }
    }
    const std::string png = PngBytes(source);
    SDL_FreeSurface(source);

    // The same header announcing 100000 x 100000 pixels, with a correct checksum.
    std::string huge = png;
    // A PNG holds its width at offset 16 and its height at 20, as big-endian 32-bit numbers;
    // 100000 is 0x000186A0.
    for (int at : {16, 20}) {
        huge[static_cast<size_t>(at)] = 0;
        huge[static_cast<size_t>(at) + 1] = 0x01;
        huge[static_cast<size_t>(at) + 2] = static_cast<char>(0x86);
        huge[static_cast<size_t>(at) + 3] = static_cast<char>(0xA0);
    }
    // The header's checksum covers its 4-byte type and 13 data bytes, 17 from offset 12, and is
    // stored at 29, high byte first. With a wrong one the file could be refused as damaged and not
    // for its size.
    const Uint32 crc = SDL_crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[static_cast<size_t>(29 + i)] = static_cast<char>(crc >> (24 - 8 * i));

    const std::map<std::string, std::string> files = {{"/ok.png", png},
                                                      {"/garbage.png", "this is not a picture"},
                                                      {"/truncated.png", png.substr(0, png.size() / 2)},
                                                      {"/huge.png", huge}};
    LocalHttpServer server([&](int s, const std::string& head) {
        auto it = files.find(LocalHttpServer::PathOf(head));
        LocalHttpServer::Send(
            s, it == files.end() ? LocalHttpServer::Reply(404, "") : LocalHttpServer::Reply(200, it->second));
    });
    HttpClient client(Quick());

    auto ok = client.GetPicture(server.Url("/ok.png"));
    PumpUntilDone(client, *ok);
    ASSERT_EQ(ok->Result(), HttpResult::Success) << ok->Error();
    SDL_Surface* picture = ok->Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 3);
    EXPECT_EQ(picture->h, 2);
    EXPECT_EQ(picture->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // Row 1, column 1 has red 40 * 1, green 100 * 1 and blue 200. Its alpha of 128 shows that
    // colours are not premultiplied, which would bring red down to about 20.
    const uint8_t* p = static_cast<const uint8_t*>(picture->pixels) + 1 * picture->pitch + 1 * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{40, 100, 200, 128}));
    // TakePicture hands over the same surface, not a copy, and leaves the request without one.
    SurfacePtr taken = ok->TakePicture();
    EXPECT_EQ(taken.get(), picture);
    EXPECT_EQ(ok->Picture(), nullptr);

    // These transfers complete with status 200 and fail on their content, hence DataError and not
    // NetworkError. The error text must also tell a picture that is too large from one that is
    // damaged.
    const std::pair<const char*, const char*> broken[] = {{"/garbage.png", "cannot be decoded"},
                                                          {"/truncated.png", "cannot be decoded"},
                                                          {"/huge.png", "larger than the limit"}};
    for (const auto& [path, errorPart] : broken) {
        SCOPED_TRACE(path);
        auto bad = client.GetPicture(server.Url(path));
        PumpUntilDone(client, *bad);
        EXPECT_EQ(bad->Result(), HttpResult::DataError);
        EXPECT_EQ(bad->Picture(), nullptr);
        EXPECT_NE(bad->Error().find(errorPart), std::string::npos) << bad->Error();
    }
}

TEST_F(HttpClientTest, ResultArrivesOnlyThroughPumpOnTheCallingThread) {
    LocalHttpServer server(
        [](int s, const std::string&) { LocalHttpServer::Send(s, LocalHttpServer::Reply(200, "hi")); });
    HttpClient client(Quick());

    auto request = client.GetText(server.Url("/"));
    int calls = 0;
    std::thread::id callbackThread;
    request->OnDone([&](HttpRequest& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(r.IsDone());
    });

    ASSERT_TRUE(client.WaitForResults(10s));  // finished on the worker...
    EXPECT_FALSE(request->IsDone());          // ...but not visible before the pump
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(calls, 0);

    // Pump returns how many requests it completed; the second call finds none and must not run the
    // callback again.
    EXPECT_EQ(client.Pump(), 1u);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Text(), "hi");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(client.Pump(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ShutdownCancelsPendingRequests) {
    LocalHttpServer server([](int s, const std::string&) { LocalHttpServer::WaitForClose(s); });
    HttpClient::Options patient = Quick();
    // Much longer than the test should take, so that Shutdown and not a timeout ends the request.
    patient.totalTimeout = 60s;
    HttpClient client(patient);

    auto running = client.GetText(server.Url("/"));
    bool called = false;
    running->OnDone([&](HttpRequest&) { called = true; });
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (server.Accepted() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.Accepted(), 1);  // the transfer is running on the worker

    client.Shutdown();
    // Shutdown settles the request itself: the result is set without a Pump, and the callback is
    // not run.
    EXPECT_EQ(running->Result(), HttpResult::Cancelled);
    EXPECT_FALSE(called);
    EXPECT_EQ(client.Outstanding(), 0u);

    // A request made after Shutdown is already finished on return, so its caller needs no Pump to
    // learn that it was cancelled.
    auto late = client.GetText(server.Url("/"));
    EXPECT_EQ(late->Result(), HttpResult::Cancelled);
}

}  // namespace
}  // namespace tamsolo
