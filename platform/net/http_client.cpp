/*
 * Runs HTTP GETs in the background and hands their outcomes back to the owning thread. A request
 * becomes a Job in the queued list; libcurl on a worker thread, or the browser's fetch, carries
 * it, and Finish turns the ending into an Outcome, decoding pictures on the way. The Job then
 * waits in the finished list until Pump copies the Outcome into the request and runs its callback.
 * On the desktop one mutex guards the lists, the in-flight count and the stop flag, while the
 * requests themselves belong to the owning thread. Shutdown must join the worker before it touches
 * what the worker used.
 */
#include "platform/net/http_client.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

#include <SDL2/SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#include <dlfcn.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace tamsolo {

namespace {

#ifndef __EMSCRIPTEN__
// libcurl and the many libraries it brings are loaded when the first client is made, not at start: the
// first screens fetch nothing. The name is fixed here, never taken from outside.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Table of the libcurl functions used here, filled by LoadCurl. Taking the types from the header's
// declarations keeps each pointer's signature in step with libcurl without linking against it. A
// new function needs a field here and a matching bind line in LoadCurl, or it stays null.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// The loaded library, or nullptr (with one line, once) when it is missing: every request then fails
// as it does offline.
const Curl* LoadCurl() {
    // A function-local static runs its initialiser once per process, so a failed load is neither
    // retried nor logged again, and later clients get the same pointer.
    static const Curl* const loaded = []() -> const Curl* {
        // RTLD_NOW resolves the library's symbols at once, so an unresolved dependency shows up
        // here as a failed load instead of in the middle of a transfer. The handle is not closed
        // after success, because the table points into the library.
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            Log::Warning(std::string("HTTP: ") + kCurlLibrary + " cannot be loaded (" +
                         (why ? why : "not found") + "); working offline");
            return nullptr;
        }
        static Curl curl;
        bool complete = true;
        // Looks up one symbol and casts it to the field's own type. One failed lookup turns
        // `complete` false for good, so a partly filled table is not handed out.
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            complete = complete && function;
        };
        bind(curl.global_init, "curl_global_init");
        bind(curl.easy_init, "curl_easy_init");
        bind(curl.easy_setopt, "curl_easy_setopt");
        bind(curl.easy_getinfo, "curl_easy_getinfo");
        bind(curl.easy_strerror, "curl_easy_strerror");
        bind(curl.easy_cleanup, "curl_easy_cleanup");
        bind(curl.multi_init, "curl_multi_init");
        bind(curl.multi_add_handle, "curl_multi_add_handle");
        bind(curl.multi_remove_handle, "curl_multi_remove_handle");
        bind(curl.multi_perform, "curl_multi_perform");
        bind(curl.multi_info_read, "curl_multi_info_read");
        bind(curl.multi_poll, "curl_multi_poll");
        bind(curl.multi_wakeup, "curl_multi_wakeup");
        bind(curl.multi_cleanup, "curl_multi_cleanup");
        if (!complete) {
            Log::Warning(std::string("HTTP: ") + kCurlLibrary + " is too old; working offline");
            return nullptr;
        }
        // Runs once, before the first client starts its worker, so no transfer can be under way
        // while libcurl sets up its global state.
        curl.global_init(CURL_GLOBAL_DEFAULT);
        return &curl;
    }();
    return loaded;
}
#endif

// What the worker found out about one transfer; copied into the request by Pump.
struct Outcome {
    // Starting as NetworkError means a transfer that cannot even be started needs no more than its
    // error text filled in.
    HttpResult result = HttpResult::NetworkError;
    long statusCode = 0;
    std::string error;
    std::string body;
    SurfacePtr picture;
};

// One request on its way through the client. Jobs are held by unique_ptr and only the pointer
// moves from list to list: libcurl keeps the address of the Job and of its error buffer during the
// transfer, so the object itself must stay where it is.
struct Job {
    std::shared_ptr<HttpRequest> request;  // never dereferenced or released on the worker
    std::string url;
    HttpRequest::Kind kind = HttpRequest::Kind::Text;
    std::size_t limit = 0;
#ifdef __EMSCRIPTEN__
    // Identifies the job in the browser's callbacks, which bring the fetch and the client but not
    // the job.
    emscripten_fetch_t* fetch = nullptr;
#else
    CURL* easy = nullptr;
#endif
    std::string body;
    // Set by WriteBody so that Finish can tell a body over the limit from other write failures.
    bool overLimit = false;
#ifndef __EMSCRIPTEN__
    char errorText[CURL_ERROR_SIZE] = {};
#endif
    Outcome outcome;
};

#ifndef __EMSCRIPTEN__
// libcurl's write callback, called on the worker for each piece of the body. The test comes before
// the append, so the body never grows past the limit, while one of exactly the limit is accepted.
// With a limit of 1048576 and 1040000 bytes held, a piece of 16384 would make 1056384, so it is
// refused.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    const std::size_t n = size * count;
    if (job.body.size() + n > job.limit) {
        job.overLimit = true;
        return 0;  // aborts the transfer: a huge body must not be held
    }
    job.body.append(data, n);
    return n;
}
#endif

// The caller must make sure that four bytes exist from `at`. Each goes through unsigned char
// first, since a plain char of 0x80 or more may be negative. The bytes 00 00 07 80 give 1920.
uint32_t BigEndian32(const std::string& b, std::size_t at) {
    return (uint32_t{static_cast<unsigned char>(b[at])} << 24) |
           (uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
           (uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
           uint32_t{static_cast<unsigned char>(b[at + 3])};
}

// Two-byte counterpart, used for JPEG lengths and sizes; the bytes 04 38 give 1080. The caller
// checks the bounds here too.
uint32_t BigEndian16(const std::string& b, std::size_t at) {
    return (uint32_t{static_cast<unsigned char>(b[at])} << 8) |
           uint32_t{static_cast<unsigned char>(b[at + 1])};
}

// Width and height from a PNG or JPEG header, so that a small file announcing a giant picture is refused
// before the decoder allocates it. Other formats are checked after decoding.
std::optional<std::pair<uint64_t, uint64_t>> AnnouncedSize(const std::string& b) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    // A PNG has its signature in bytes 0 to 7, the first chunk's length in 8 to 11 and its type in
    // 12 to 15. IHDR begins with width at 16 and height at 20, so 24 bytes are enough to read
    // both.
    if (b.size() >= 24 && b.compare(0, 8, png, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        return std::pair<uint64_t, uint64_t>{BigEndian32(b, 16), BigEndian32(b, 20)};
    }
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8) {
        return std::nullopt;
    }
    // Walks the JPEG segments from just after the two-byte start marker until one that carries the
    // frame size. The loop condition guarantees the marker and its length field are within the
    // body.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::size_t length = BigEndian16(b, at + 2);
        // C0 to CF are the start-of-frame markers except for C4, C8 and CC, which share the range
        // but hold no picture size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After marker and length come one byte of precision, then height, then width, hence the
        // swapped offsets. FF C0 00 11 08 04 38 07 80 yields a width of 1920 and a height of 1080.
        if (frame && at + 9 <= b.size()) {
            return std::pair<uint64_t, uint64_t>{BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
        }
        // The length counts its own two bytes, so a smaller value is malformed and ends the
        // search. Otherwise the step is the marker's two bytes plus the length: a segment at 2
        // with length 16 leads to 20.
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// Turns the job's body into an RGBA32 surface in its outcome. The result is set to DataError
// first, so each early return reports a failure and needs to add only the error text.
void DecodePicture(Job& job, std::size_t maxPixels) {
    Outcome& o = job.outcome;
    o.result = HttpResult::DataError;
    // The sizes are 64-bit, so even two full 32-bit values multiply without overflow. With a limit
    // of 4194304 pixels, 2048x2048 passes, while 50000x50000 gives 2500000000 and is refused. A
    // header without a readable size goes on to the check after decoding.
    if (auto size = AnnouncedSize(job.body); size && size->first * size->second > maxPixels) {
        o.error = "Picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                  " pixels is larger than the limit of " + std::to_string(maxPixels) + " pixels";
        return;
    }
    // The stream reads the body in place, so the body must stay unchanged until decoding is over.
    // The 1 passed to IMG_Load_RW makes it close the stream, on failure as well.
    SDL_RWops* rw = SDL_RWFromConstMem(job.body.data(), static_cast<int>(job.body.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        o.error = std::string("Picture cannot be decoded: ") + IMG_GetError();
        return;
    }
    // Most PNGs decode as RGBA already: no second copy of the pixels then.
    SurfacePtr rgba(decoded->format->format == SDL_PIXELFORMAT_RGBA32
                        ? decoded
                        : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
    // When a conversion took place the source surface is still ours to free, also if the
    // conversion failed and gave null. When none was needed `rgba` already owns it, and freeing it
    // here would free it twice.
    if (rgba.get() != decoded) SDL_FreeSurface(decoded);
    if (!rgba) {
        o.error = std::string("Picture cannot be converted to RGBA: ") + SDL_GetError();
        return;
    }
    // Covers the formats whose size AnnouncedSize could not read.
    if (static_cast<uint64_t>(rgba->w) * static_cast<uint64_t>(rgba->h) > maxPixels) {
        o.error = "Picture of " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
                  " pixels is larger than the limit of " + std::to_string(maxPixels) + " pixels";
        return;
    }
    o.result = HttpResult::Success;
    o.picture = std::move(rgba);
    // The encoded bytes are of no more use once the picture exists, so a successful picture
    // request ends with an empty body.
    job.body.clear();
    job.body.shrink_to_fit();
}

}  // namespace

#ifdef __EMSCRIPTEN__
// In the browser the page's fetch carries the transfers and calls back on the one thread: no worker.
struct HttpClient::Impl {
    Options options;
    bool running = false;
    mutable std::mutex mutex;  // no other thread here; kept so the shared code below reads as on the desktop
    std::deque<std::unique_ptr<Job>> queued;  // running in the browser
    std::vector<std::unique_ptr<Job>> finished;
    std::vector<std::unique_ptr<Job>> abandoned;
    std::size_t inFlight = 0;

    void Start(Job& job);
    void Finish(emscripten_fetch_t* fetch, bool overLimit);
    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnProgress(emscripten_fetch_t* fetch);
};

// Hands the job to the browser. Success and failure share one handler, because Finish tells them
// apart by the status.
void HttpClient::Impl::Start(Job& job) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeout.count());
    attr.userData = this;
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnSuccess;
    attr.onprogress = &OnProgress;
    job.fetch = emscripten_fetch(&attr, job.url.c_str());
}

void HttpClient::Impl::OnSuccess(emscripten_fetch_t* fetch) {
    static_cast<Impl*>(fetch->userData)->Finish(fetch, false);
}

void HttpClient::Impl::OnProgress(emscripten_fetch_t* fetch) {
    auto* impl = static_cast<Impl*>(fetch->userData);
    for (auto& job : impl->queued) {
        if (job->fetch != fetch) continue;
        // A huge body must not be held: the transfer is ended as soon as it says or shows it is over.
        if (fetch->totalBytes > job->limit || fetch->dataOffset + fetch->numBytes > job->limit)
            impl->Finish(fetch, true);
        // Must leave the loop here: Finish erases the job from `queued`, which invalidates the
        // iterators of this loop.
        return;
    }
}

void HttpClient::Impl::Finish(emscripten_fetch_t* fetch, bool overLimit) {
    // The job leaves `queued` before the fetch is closed below, so another callback for the same
    // fetch finds no job and returns without a second result.
    auto it = std::find_if(queued.begin(), queued.end(), [&](const auto& j) { return j->fetch == fetch; });
    if (it == queued.end()) return;
    std::unique_ptr<Job> job = std::move(*it);
    queued.erase(it);
    Outcome& o = job->outcome;
    o.statusCode = overLimit ? 0 : fetch->status;
    // The size is tested again at the end, so the limit does not depend on a progress call having
    // come first.
    if (!overLimit && fetch->numBytes > job->limit) overLimit = true;
    if (overLimit) {
        o.result = HttpResult::NetworkError;
        o.statusCode = 0;
        o.error = "Response body is larger than the limit of " + std::to_string(job->limit) + " bytes";
    } else if (fetch->status == 0) {
        o.result = HttpResult::NetworkError;
        o.error = std::string("Network error: ") + (fetch->statusText[0] ? fetch->statusText : "no response");
    } else {
        // The data belongs to the fetch and goes away with emscripten_fetch_close, so it is copied
        // out before that.
        if (fetch->data) job->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (o.statusCode < 200 || o.statusCode > 299) {
            o.result = HttpResult::HttpError;
            o.error = "HTTP status " + std::to_string(o.statusCode);
        } else if (job->kind == HttpRequest::Kind::Picture) {
            DecodePicture(*job, options.maxPicturePixels);
        } else {
            o.result = HttpResult::Success;
        }
    }
    o.body = std::move(job->body);
    job->fetch = nullptr;
    emscripten_fetch_close(fetch);
    --inFlight;
    finished.push_back(std::move(job));
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    impl_->running = true;
}
#else
struct HttpClient::Impl {
    Options options;
    const Curl* curl = nullptr;  // set before the worker starts, never changed
    // Driven by the worker; while that runs, the owning thread uses it just for multi_wakeup,
    // which libcurl allows from another thread.
    CURLM* multi = nullptr;
    std::thread worker;
    bool running = false;  // owning thread only

    // Shared with the worker, guarded by mutex.
    mutable std::mutex mutex;
    std::condition_variable wake;  // the worker waits here while it has no transfer
    // Wakes WaitForResults when the worker has added to `finished`.
    std::condition_variable finishedSignal;
    bool stop = false;
    std::deque<std::unique_ptr<Job>> queued;
    std::vector<std::unique_ptr<Job>> finished;
    std::vector<std::unique_ptr<Job>> abandoned;  // left by the worker at stop; read after join
    // Lowered under the same lock that adds the jobs to `finished`, so Outstanding counts a job
    // exactly once while it changes lists.
    std::size_t inFlight = 0;                     // queued or running on the worker

    void Run();
    bool Start(Job& job);
    void Finish(Job& job, CURLcode code);
    void Notify();
};

// The worker sleeps in one of two places: on `wake` when it has no transfer, or in multi_poll when
// it has some. The caller cannot know which, so both are signalled. Call it after the queue or the
// stop flag has been changed under the mutex, so the woken worker sees the change.
void HttpClient::Impl::Notify() {
    wake.notify_one();
    curl->multi_wakeup(multi);
}

// Prepares a transfer and adds it to the set; the network work begins with the next multi_perform.
// On false the easy handle may still exist, and Run cleans it up.
bool HttpClient::Impl::Start(Job& job) {
    job.easy = curl->easy_init();
    if (!job.easy) {
        job.outcome.error = "Cannot create a transfer";
        return false;
    }
    CURL* e = job.easy;
    curl->easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl->easy_setopt(e, CURLOPT_PRIVATE, &job);
    // libcurl writes its detailed message here; the buffer is part of the Job, so it lives as long
    // as the transfer.
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText);
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl->easy_setopt(e, CURLOPT_WRITEDATA, &job);
    // Keeps libcurl from using signals for its timeouts, as they are process-wide and do not suit
    // a worker thread.
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup that hangs is left to end on its own rather than waited for when the transfer is
    // cleaned up, so neither the timeout nor the app's exit waits on the system's resolver.
    curl->easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Both the first address and each redirect target are held to http and https, so a redirect to
    // a file address, for example, fails.
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytes);
    curl->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
    // An announced length over the limit fails before any byte is read; WriteBody catches the rest.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limit));
    curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the limit applies to the decoded bytes
    curl->easy_setopt(e, CURLOPT_USERAGENT, "TamsoloAcademy/1.0");
    if (curl->multi_add_handle(multi, e) != CURLM_OK) {
        job.outcome.error = "Cannot start the transfer";
        return false;
    }
    return true;
}

// Settles a transfer that libcurl has ended, while its handle still exists for the status code.
// The order of the tests matters: a transfer error comes first, since a timeout may strike after a
// 200 status has arrived, and the picture is decoded only for a complete 2xx answer.
void HttpClient::Impl::Finish(Job& job, CURLcode code) {
    Outcome& o = job.outcome;
    curl->easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &o.statusCode);
    if (code != CURLE_OK) {
        o.result = HttpResult::NetworkError;
        // The stop made by WriteBody reaches this point as a general write error, so the flag is
        // needed to name the real reason.
        if (job.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            o.error = "Response body is larger than the limit of " + std::to_string(job.limit) + " bytes";
        } else {
            o.error = job.errorText[0] ? job.errorText : curl->easy_strerror(code);
        }
        // After a transfer error the body may be cut short, so it is dropped. An HTTP error such
        // as 404 keeps its body for the caller to read.
        job.body.clear();
        job.body.shrink_to_fit();
    } else if (o.statusCode < 200 || o.statusCode > 299) {
        o.result = HttpResult::HttpError;
        o.error = "HTTP status " + std::to_string(o.statusCode);
    } else if (job.kind == HttpRequest::Kind::Picture) {
        DecodePicture(job, options.maxPicturePixels);
    } else {
        o.result = HttpResult::Success;
    }
    o.body = std::move(job.body);
    // The handle must leave the set before it is destroyed.
    curl->multi_remove_handle(multi, job.easy);
    curl->easy_cleanup(job.easy);
    job.easy = nullptr;
}

// The worker's loop: take new jobs, start them, let libcurl do what it can without blocking,
// collect the ended transfers, publish them, then sleep until something happens. `active` is local
// to this thread and needs no lock.
void HttpClient::Impl::Run() {
    std::vector<std::unique_ptr<Job>> active;
    for (;;) {
        std::deque<std::unique_ptr<Job>> incoming;
        {
            std::unique_lock lock(mutex);
            // Sleeps here just when nothing is running; with transfers active it goes straight on,
            // and multi_poll does the waiting. The predicate covers a job queued before the wait
            // began.
            if (active.empty()) wake.wait(lock, [&] { return stop || !queued.empty(); });
            // Tested before the swap, so jobs not yet taken stay in `queued`, where Shutdown finds
            // them.
            if (stop) break;
            // Takes the whole queue at once, so the lock is not held during transfers and decoding
            // and the owning thread can go on queueing.
            incoming.swap(queued);
        }
        std::vector<std::unique_ptr<Job>> done;
        for (auto& job : incoming) {
            if (Start(*job)) {
                active.push_back(std::move(job));
            } else {
                if (job->easy) curl->easy_cleanup(job->easy);
                job->easy = nullptr;
                done.push_back(std::move(job));
            }
        }
        int runningHandles = 0;
        curl->multi_perform(multi, &runningHandles);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(), [&](const std::unique_ptr<Job>& j) {
                return j->easy == msg->easy_handle;
            });
            if (it == active.end()) continue;
            // Finish removes the handle from the set, after which libcurl's message may no longer
            // be read; its result code is therefore passed by value and `msg` is not used again in
            // this round.
            Finish(**it, msg->data.result);
            done.push_back(std::move(*it));
            active.erase(it);
        }
        // The count and the list change under one lock, after the slow work is done.
        if (!done.empty()) {
            std::lock_guard lock(mutex);
            inFlight -= done.size();
            for (auto& job : done)
                finished.push_back(std::move(job));
            finishedSignal.notify_all();
        }
        // Returns early on socket activity or on multi_wakeup, so 1000 ms is only the longest
        // sleep. A wakeup sent just before the call is not lost: libcurl lets the next poll return
        // at once.
        if (!active.empty()) curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& job : active) {
        curl->multi_remove_handle(multi, job->easy);
        curl->easy_cleanup(job->easy);
        job->easy = nullptr;
    }
    // Unfinished jobs go back to the owning thread instead of being destroyed here, because
    // destroying one would release its request on the worker.
    std::lock_guard lock(mutex);
    for (auto& job : active)
        abandoned.push_back(std::move(job));
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->curl = LoadCurl();
    if (!impl_->curl) return;  // every request fails as offline (LoadCurl said why)
    // The decoders are set up here, on the owning thread, so the worker only ever reads their state.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    impl_->multi = impl_->curl->multi_init();
    if (!impl_->multi) {
        Log::Error("HTTP: cannot create the transfer set; every request will be cancelled");
        return;
    }
    // Stays false on both early returns above, which is how Queue, and Shutdown with it, knows
    // that there is no worker.
    impl_->running = true;
    // The thread holds a plain pointer to Impl; this holds because the destructor joins the thread
    // before `impl_` is destroyed.
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}
#endif

HttpClient::~HttpClient() {
    Shutdown();
}

std::shared_ptr<HttpRequest> HttpClient::GetText(const std::string& url) {
    return Queue(url, HttpRequest::Kind::Text);
}

std::shared_ptr<HttpRequest> HttpClient::GetPicture(const std::string& url) {
    return Queue(url, HttpRequest::Kind::Picture);
}

// Gives back a request in every case. When no transfer can be made, its result is already set on
// return and it never passes through Pump.
std::shared_ptr<HttpRequest> HttpClient::Queue(const std::string& url, HttpRequest::Kind kind) {
    auto request = std::make_shared<HttpRequest>(url, kind);
#ifndef __EMSCRIPTEN__
    if (!impl_->curl) {
        request->result_ = HttpResult::NetworkError;
        request->error_ = std::string("No HTTP: ") + kCurlLibrary + " is missing";
        return request;
    }
#endif
    if (!impl_->running) {
        request->result_ = HttpResult::Cancelled;
        request->error_ = "The HTTP client has shut down";
        return request;
    }
    auto job = std::make_unique<Job>();
    job->request = request;
    job->url = url;
    job->kind = kind;
    job->limit =
        kind == HttpRequest::Kind::Picture ? impl_->options.maxPictureBytes : impl_->options.maxTextBytes;
    {
        // The worker may take the job as soon as the lock is released, so `job` must be complete
        // by now and is not touched afterwards.
        std::lock_guard lock(impl_->mutex);
        impl_->queued.push_back(std::move(job));
        ++impl_->inFlight;
    }
#ifdef __EMSCRIPTEN__
    impl_->Start(*impl_->queued.back());
#else
    impl_->Notify();
#endif
    return request;
}

std::size_t HttpClient::Pump() {
    std::vector<std::unique_ptr<Job>> ready;
    {
        std::lock_guard lock(impl_->mutex);
        // Swapping leaves the mutex free while callbacks run, so a callback may queue another
        // request, which locks the same mutex, without a deadlock.
        ready.swap(impl_->finished);
    }
    for (auto& job : ready) {
        HttpRequest& r = *job->request;
        Outcome& o = job->outcome;
        r.statusCode_ = o.statusCode;
        r.error_ = std::move(o.error);
        r.body_ = std::move(o.body);
        r.picture_ = std::move(o.picture);
        r.result_ = o.result;
    }
    // Callbacks run after every result of this batch is in place, so one may read another's result.
    for (auto& job : ready) {
        // Moved out before the call, so it runs at most once and stays alive even if it sets a new
        // callback on the same request.
        auto callback = std::move(job->request->onDone_);
        job->request->onDone_ = nullptr;
        if (callback) callback(*job->request);
    }
    return ready.size();
}

bool HttpClient::WaitForResults(std::chrono::milliseconds timeout) {
#ifdef __EMSCRIPTEN__
    (void)timeout;  // the page's thread cannot wait: its fetches answer between frames
    return !impl_->finished.empty();
#else
    std::unique_lock lock(impl_->mutex);
    // The condition is tested before waiting, so a result already there returns true at once, and
    // a wakeup without a result does not end the wait.
    return impl_->finishedSignal.wait_for(lock, timeout, [&] { return !impl_->finished.empty(); });
#endif
}

// With three requests made and one finished but not pumped, this is 2 + 1 = 3; after Pump it is 2.
std::size_t HttpClient::Outstanding() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->inFlight + impl_->finished.size();
}

void HttpClient::Shutdown() {
    // Makes a second call do nothing, as when the destructor follows an explicit Shutdown.
    if (!impl_->running) return;
#ifdef __EMSCRIPTEN__
    impl_->running = false;
    for (auto& job : impl_->queued) {
        if (job->fetch) emscripten_fetch_close(job->fetch);
        job->fetch = nullptr;
    }
#else
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->Notify();
    // Waits for the worker to end its current round, a picture being decoded included. From here
    // on no other thread uses the lists, so the code below reads them without the lock.
    impl_->worker.join();
    impl_->running = false;
    // Comes after the join, when the worker has already taken its handles out of the set.
    impl_->curl->multi_cleanup(impl_->multi);
    impl_->multi = nullptr;
#endif

    std::vector<std::unique_ptr<Job>> left;
    for (auto& job : impl_->queued)
        left.push_back(std::move(job));
    // Transfers that ended but were not yet pumped are cancelled too, so their results are
    // discarded.
    for (auto& job : impl_->finished)
        left.push_back(std::move(job));
    for (auto& job : impl_->abandoned)
        left.push_back(std::move(job));
    impl_->queued.clear();
    impl_->finished.clear();
    impl_->abandoned.clear();
    impl_->inFlight = 0;
    for (auto& job : left) {
        job->request->result_ = HttpResult::Cancelled;
        job->request->error_ = "Request cancelled at shutdown";
        // Dropping the callback also releases whatever it captured, even if the caller keeps the
        // request.
        job->request->onDone_ = nullptr;
    }
}

HttpClient& HttpClient::Shared() {
    return World::Current().services().Get<HttpClient>();
}

// Looks the client up without creating it, so a frame loop in a world that has made no request
// does not load libcurl or start a worker.
std::size_t HttpClient::PumpShared() {
    HttpClient* client = World::FindCurrent<HttpClient>();
    return client ? client->Pump() : 0;
}

// Uses the same lookup, so leaving the app does not create a client just to stop it.
void HttpClient::ShutdownShared() {
    if (HttpClient* client = World::FindCurrent<HttpClient>()) client->Shutdown();
}

}  // namespace tamsolo
