#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace tamsolo {

/// A plain HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests. Connections are served one
/// after another on the server's own thread by the handler given.
class LocalHttpServer {
public:
    /// Gets the connected socket and the request head (request line and headers).
    using Handler = std::function<void(int socket, const std::string& request)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    /// "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path) const;
    /// Connections accepted so far.
    int Accepted() const { return accepted_.load(); }

    /// Writes everything, or stops at the first failure (the client went away). Returns success.
    static bool Send(int socket, std::string_view data);
    /// A complete response with Content-Length and "Connection: close".
    static std::string Reply(int status, std::string_view body, std::string_view extraHeaders = "");
    /// The path of a request head ("GET /a HTTP/1.1" gives "/a").
    static std::string PathOf(const std::string& request);
    /// Blocks until the client closes its side (or the safety timeout of the socket passes).
    static void WaitForClose(int socket);

private:
    void Serve();

    Handler handler_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace tamsolo
