// Without the HTTP library the app works as it does offline: requests fail as network errors, and one
// line says why.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/headless_host.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"

// This program's own dlopen comes before the C library's: the HTTP library is not there.
extern "C" void* dlopen(const char* file, int mode) {
    if (file && std::string_view(file).starts_with("libcurl")) return nullptr;
    using Real = void* (*)(const char*, int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "dlopen"));
    return real ? real(file, mode) : nullptr;
}

namespace tamsolo {
namespace {

TEST(MissingHttpLibraryTest, RequestsFailAsOfflineAndOneLineSaysWhy) {
    HeadlessHost host;
    Log::Capture log;
    for (int client = 0; client < 2; ++client) {
        HttpClient http;
        for (auto request :
             {http.GetText("http://127.0.0.1:1/config"), http.GetPicture("http://127.0.0.1:1/a.png")}) {
            EXPECT_EQ(request->Result(), HttpResult::NetworkError);
            EXPECT_NE(request->Error().find("libcurl"), std::string::npos) << request->Error();
        }
        EXPECT_EQ(http.Outstanding(), 0u);
        EXPECT_EQ(http.Pump(), 0u);
    }
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains("cannot be loaded", Log::Level::Warning));
}

}  // namespace
}  // namespace tamsolo
