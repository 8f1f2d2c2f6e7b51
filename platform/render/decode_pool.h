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
    DecodeJob(std::filesystem::path file, int padding, bool buildMask)
        : file_(std::move(file)), padding_(padding), buildMask_(buildMask) {}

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
    std::atomic<State> state_{State::Queued};
    std::mutex mutex_;
    std::condition_variable finished_;
};

/// The process's picture decoders: a few worker threads (none on a single processor, where a job is
/// decoded by its first waiter), started on first use and joined at exit.
class DecodePool {
public:
    /// Queues the decode of `file` framed by `padding`, with its alpha mask when `buildMask`.
    static std::shared_ptr<DecodeJob> Submit(std::filesystem::path file, int padding, bool buildMask);
    static int Workers();
};

}  // namespace tamsolo
