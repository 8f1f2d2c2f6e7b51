#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/render/alpha_mask.h"
#include "platform/render/image_file.h"

namespace tamsolo {

/// One shipped picture decoded off the main thread. Whoever waits first for a job no worker has begun
/// decodes it itself, so a wait is never longer than the decode.
class DecodeJob {
public:
    DecodeJob(std::filesystem::path file, int padding, bool buildMask, size_t bytes);
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    int padding() const { return padding_; }
    bool done() const { return state_.load(std::memory_order_acquire) == State::Done; }
    /// Runs the decode here when no worker has begun it, else waits for the worker to end it.
    void Wait();
    /// Decodes here when no thread has begun the job; false when one has.
    bool RunIfQueued();

    // Read after Wait, on the waiting thread.
    std::optional<FramedPixels> pixels;
    std::shared_ptr<const AlphaMask> mask;  ///< when asked for and decoded
    std::string error;                      ///< why `pixels` is empty

private:
    enum class State { Queued, Running, Done };

    const std::filesystem::path file_;
    const int padding_;
    const bool buildMask_;
    const size_t bytes_;  // counted against the pool's limit while the job lives
    std::atomic<State> state_{State::Queued};
    std::mutex mutex_;
    std::condition_variable finished_;
};

/// The process's picture decoders: a few worker threads (none on a single processor, where a job is
/// decoded by its first waiter), started on first use and joined at exit.
class DecodePool {
public:
    /// Queues the decode of `file` framed by `padding`, with its alpha mask when `buildMask`; `bytes` is
    /// what its pixels will take. Nothing (nullptr) when the jobs not taken yet would then hold more
    /// than `kHeldLimit`: that picture is decoded when drawn, as it would be without the pool.
    static std::shared_ptr<DecodeJob> Submit(std::filesystem::path file, int padding, bool buildMask,
                                             size_t bytes);
    static int Workers();

    /// Decoded pixels waiting to be taken cost memory the app would not hold otherwise: a few megabytes
    /// cover a screen of thumbnails, and a backdrop alone is decoded when drawn.
    static constexpr size_t kHeldLimit = 2u << 20;
};

}  // namespace tamsolo
