/*
 * Opens a loopback listener in the constructor and answers connections on one background thread.
 * The socket is bound and listening before the thread starts, so a client may connect as soon as
 * the constructor returns. Serve reads a request head, passes it to the handler and closes the
 * socket itself afterwards, so a handler must neither close nor keep it. The destructor and the
 * thread share the stop_ flag.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tamsolo {

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("cannot start the local HTTP server");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes first, or the join would never end; the listener closes last because the
    // thread polls it until then.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int s = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) continue;
        ++accepted_;
        timeval safety{5, 0};  // a handler never blocks a test for longer
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &safety, sizeof safety);
        ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &safety, sizeof safety);
        std::string head;
        char buf[4096];
        // The blank line can arrive split over two reads, so the whole head is searched each time.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        // Runs even with an empty or partial head, when the client closed or timed out early.
        handler_(s, head);
        ::close(s);
    }
}

bool LocalHttpServer::Send(int socket, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a vanished client an error here instead of a SIGPIPE that ends the
        // process.
        const ssize_t n = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string LocalHttpServer::Reply(int status, std::string_view body, std::string_view extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           std::string(extraHeaders) + "\r\n" + std::string(body);
}

std::string LocalHttpServer::PathOf(const std::string& request) {
    const size_t start = request.find(' ');
    if (start == std::string::npos) return {};
    // For "GET /a HTTP/1.1" start is 3 and end is 6, so 2 characters are taken.
    const size_t end = request.find(' ', start + 1);
    return request.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

void LocalHttpServer::WaitForClose(int socket) {
    char buf[256];
    while (::recv(socket, buf, sizeof buf, 0) > 0) {
    }
}

}  // namespace tamsolo
