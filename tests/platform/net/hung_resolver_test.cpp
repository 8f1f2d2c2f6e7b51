// A name lookup that hangs (a resolver that never answers) must not hold a request past its timeout,
// nor the client's shutdown, nor the app's exit.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "platform/net/http_client.h"

// This program's own getaddrinfo comes before the C library's for libcurl's resolver thread: names under
// "hang.invalid" take a minute, others go to the real lookup.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    if (node && std::string_view(node).ends_with("hang.invalid")) {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return EAI_AGAIN;
    }
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return real ? real(node, service, hints, res) : EAI_FAIL;
}

namespace tamsolo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(HungResolverTest, TheTimeoutAndTheShutdownHoldWhateverTheLookupDoes) {
    HttpClient::Options options;
    options.connectTimeout = 500ms;
    options.totalTimeout = 1s;
    auto client = std::make_unique<HttpClient>(options);

    const auto start = Clock::now();
    auto request = client->GetText("http://server.hang.invalid/");
    while (!request->IsDone() && Clock::now() - start < 20s) {
        client->WaitForResults(50ms);
        client->Pump();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::NetworkError);
    EXPECT_LT(Clock::now() - start, 3s);

    // A lookup still hanging when the client goes.
    auto pending = client->GetText("http://other.hang.invalid/");
    std::this_thread::sleep_for(200ms);
    const auto stop = Clock::now();
    client.reset();
    EXPECT_LT(Clock::now() - stop, 1500ms);
    EXPECT_EQ(pending->Result(), HttpResult::Cancelled);
}

}  // namespace
}  // namespace tamsolo
