/*
 * Decodes pictures on a few worker threads while limiting the memory their pixels may hold. Submit
 * reserves the bytes, creates a job and queues it; a worker or the first waiter then claims it
 * through an atomic state, so it is decoded once. The reservation lasts until the job is
 * destroyed.
 */
#include "platform/render/decode_pool.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

namespace tamsolo {

namespace {
// Relaxed ordering is enough, as only the total matters and no other data is published through it.
std::atomic<size_t> heldBytes{0};
}  // namespace

DecodeJob::DecodeJob(std::filesystem::path file, int padding, bool buildMask, size_t bytes)
    : file_(std::move(file)), padding_(padding), buildMask_(buildMask), bytes_(bytes) {}

DecodeJob::~DecodeJob() {
    // Gives back what Submit reserved; the constructor adds nothing itself, so the bytes must be
    // counted before a job is made.
    heldBytes.fetch_sub(bytes_, std::memory_order_relaxed);
}

bool DecodeJob::RunIfQueued() {
    State expected = State::Queued;
    // Only one thread can move the state from Queued to Running; any other gets false and leaves
    // the results alone.
    if (!state_.compare_exchange_strong(expected, State::Running, std::memory_order_acq_rel)) return false;
    pixels = DecodeAssetImage(file_, padding_, &error);
    if (pixels && buildMask_) mask = AlphaMask::Build(pixels->view());
    {
        // Storing under the mutex keeps a waiter from missing the notification between its check
        // and its sleep.
        std::lock_guard lock(mutex_);
        state_.store(State::Done, std::memory_order_release);
    }
    finished_.notify_all();
    return true;
}

void DecodeJob::Wait() {
    if (RunIfQueued() || done()) return;
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done(); });
}

namespace {

class DecodeThreads {
public:
    DecodeThreads() {
        // May report 0 when unknown, which the clamp turns into 1 and so no workers; 8 cores give
        // 3.
        const unsigned cores = std::thread::hardware_concurrency();
        // The main thread draws meanwhile; a few workers are enough for the pictures of one screen.
        count_ = static_cast<int>(std::clamp(cores, 1u, 4u)) - 1;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        count_ = 0;  // a browser build without threads: each picture is decoded by its first waiter
#endif
        for (int i = 0; i < count_; ++i)
            threads_.emplace_back([this] { Run(); });
    }
    ~DecodeThreads() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    int count() const { return count_; }

    void Push(std::shared_ptr<DecodeJob> job) {
        if (count_ == 0) return;  // its waiter decodes it
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<DecodeJob> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Checked before the queue, so jobs still queued at exit are dropped rather than
                // decoded.
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // A picture let go before its turn is not decoded for nobody.
            if (job.use_count() > 1) job->RunIfQueued();
        }
    }
    int count_ = 0;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
};

DecodeThreads& Pool() {
    static DecodeThreads workers;
    return workers;
}

}  // namespace

std::shared_ptr<DecodeJob> DecodePool::Submit(std::filesystem::path file, int padding, bool buildMask,
                                              size_t bytes) {
    // Reserves first and checks after, so simultaneous calls cannot both slip under the limit; a
    // refused one takes its bytes back.
    if (heldBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes > kHeldLimit) {
        heldBytes.fetch_sub(bytes, std::memory_order_relaxed);
        return nullptr;
    }
    auto job = std::make_shared<DecodeJob>(std::move(file), padding, buildMask, bytes);
    Pool().Push(job);
    return job;
}

int DecodePool::Workers() {
    return Pool().count();
}

}  // namespace tamsolo
