#pragma once

#include "platform/net/http_request.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace tamsolo {

/// HTTP(S) GET of text and pictures. Transfers run on one worker thread owned by the client; results
/// reach the requests only in Pump, on the thread that owns the client (the main thread), so a routine
/// can poll IsDone between frames without locks. Every method is for that owning thread.
class HttpClient {
public:
    /// Limits of every transfer of one client.
    struct Options {
        /// Limit for making the connection (name lookup, TCP and TLS handshakes).
        std::chrono::milliseconds connectTimeout{10'000};
        /// Limit for the whole request, redirects included; a slow drip ends here.
        std::chrono::milliseconds totalTimeout{30'000};
        /// A transfer that stays below lowSpeedBytes per second for lowSpeedTime is given up earlier.
        long lowSpeedBytes = 1;
        /// See lowSpeedBytes; whole seconds (libcurl's granularity).
        std::chrono::seconds lowSpeedTime{15};
        /// Largest text body in bytes; the transfer is aborted as soon as more arrives.
        std::size_t maxTextBytes = std::size_t{1} << 20;
        /// Largest picture body in bytes, aborted the same way.
        std::size_t maxPictureBytes = std::size_t{8} << 20;
        /// Largest picture in pixels (width times height), checked before the pixels are decoded: a
        /// picture is whole in memory, 4 bytes a pixel, before it can be made smaller.
        std::size_t maxPicturePixels = std::size_t{2048} * 2048;
        /// Redirects followed before the request fails (http and https targets only).
        long maxRedirects = 5;
    };

    /// Starts the worker thread.
    explicit HttpClient(Options options);
    /// Starts the worker thread with the default options.
    HttpClient();
    /// Same as Shutdown.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a GET whose body is kept as text. The request is shared with the worker; keep the pointer.
    std::shared_ptr<HttpRequest> GetText(const std::string& url);
    /// Queues a GET whose body is decoded (on the worker) into an RGBA32 picture.
    std::shared_ptr<HttpRequest> GetPicture(const std::string& url);

    /// Publishes every result the worker has finished since the last call and runs their OnDone
    /// callbacks, in finishing order. Call once per frame. Returns how many were published.
    std::size_t Pump();
    /// Blocks until the worker holds at least one result for Pump, or the timeout passes (for tools and
    /// tests that have no frame loop). Publishes nothing. Returns whether a result is waiting.
    bool WaitForResults(std::chrono::milliseconds timeout);
    /// Number of requests queued, running or waiting for Pump.
    std::size_t Outstanding() const;

    /// Stops the worker: running transfers are aborted, the thread is joined, and every request not
    /// yet published becomes Cancelled (without its callback). Later requests are Cancelled at once.
    void Shutdown();

    /// The current world's client, made with default options on first use; it goes with the world.
    static HttpClient& Shared();
    /// Pump of the current world's client, if it has been made (the frame loop calls this).
    static std::size_t PumpShared();
    /// Shutdown of the current world's client, if it has been made (the app calls this on exit).
    static void ShutdownShared();

private:
    struct Impl;
    std::shared_ptr<HttpRequest> Queue(const std::string& url, HttpRequest::Kind kind);

    std::unique_ptr<Impl> impl_;
};

}  // namespace tamsolo
