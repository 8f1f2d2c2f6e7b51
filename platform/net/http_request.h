#pragma once

#include <SDL2/SDL_surface.h>

#include <functional>
#include <memory>
#include <string>

namespace tamsolo {

class HttpClient;

/// Frees a picture surface decoded by the HTTP worker.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
/// Owning pointer to a decoded picture.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// How a request ended.
enum class HttpResult {
    Pending,       ///< not finished, or finished on the worker but not yet handed over by HttpClient::Pump
    Success,       ///< a 2xx response; the body (and the picture) are there
    NetworkError,  ///< no response: no connection, name or connection failure, timeout, body over the limit
    HttpError,     ///< the server answered with a status outside 2xx; StatusCode and Text hold its answer
    DataError,     ///< a 2xx picture response whose body does not decode as a picture
    Cancelled,     ///< the client shut down before the request finished
};

/// One GET, shared between its HttpClient's worker thread and the main thread. Every accessor is for
/// the main thread; the worker never touches these fields, HttpClient::Pump copies its outcome in.
class HttpRequest {
public:
    /// What the body becomes: text as received, or a decoded picture.
    enum class Kind { Text, Picture };

    /// Made by HttpClient, which fills it in.
    HttpRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

    /// The address asked for (before redirects).
    const std::string& Url() const { return url_; }
    /// Text or picture.
    Kind GetKind() const { return kind_; }

    /// True once the result is published (only ever set inside HttpClient::Pump or HttpClient::Shutdown).
    bool IsDone() const { return result_ != HttpResult::Pending; }
    /// How it ended; Pending until published.
    HttpResult Result() const { return result_; }
    /// True for HttpResult::Success.
    bool Succeeded() const { return result_ == HttpResult::Success; }
    /// The last HTTP status code received (0 when no response arrived).
    long StatusCode() const { return statusCode_; }
    /// What went wrong, in words (libcurl's error text for network errors); empty on success.
    const std::string& Error() const { return error_; }
    /// The response body as received, also for HTTP error statuses and undecodable pictures; empty after
    /// a network error and once a picture is decoded.
    const std::string& Text() const { return body_; }
    /// The decoded picture (RGBA32), owned by the request; null unless a picture request succeeded.
    SDL_Surface* Picture() const { return picture_.get(); }
    /// Hands the decoded picture over to the caller; the request holds none afterwards.
    SurfacePtr TakePicture() { return std::move(picture_); }

    /// Runs once on the main thread when the result is published, inside HttpClient::Pump (at once when
    /// the request is already done). Never run for a request cancelled at shutdown.
    void OnDone(std::function<void(HttpRequest&)> callback);

private:
    friend class HttpClient;

    std::string url_;
    Kind kind_;
    HttpResult result_ = HttpResult::Pending;
    long statusCode_ = 0;
    std::string error_;
    std::string body_;
    SurfacePtr picture_;
    std::function<void(HttpRequest&)> onDone_;
};

}  // namespace tamsolo
