// SPDX-License-Identifier: GPL-3.0-or-later
#include "work_pool.h"

#include <algorithm>
#include <system_error>

namespace zyk {

namespace {

// Far more than the cores of any machine ZYK runs on: room for nested runs and the progress
// line, each thread waiting idle once its job is done.
constexpr unsigned kMaxThreads = 64;

}  // namespace

WorkPool& WorkPool::Shared() {
    static WorkPool pool(kMaxThreads);
    return pool;
}

WorkPool::WorkPool(unsigned maxThreads) : maxThreads_(std::max(1u, maxThreads)) {}

WorkPool::~WorkPool() {
    {
        const std::lock_guard lock(mutex_);
        for (std::jthread& thread : threads_) thread.request_stop();
    }
    wake_.notify_all();
    threads_.clear();  // joins them
}

unsigned WorkPool::Threads() const {
    const std::lock_guard lock(mutex_);
    return static_cast<unsigned>(threads_.size());
}

void WorkPool::Post(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    queue_.push_back(std::move(job));
    if (queue_.size() > idle_ && threads_.size() < maxThreads_) {
        try {
            threads_.emplace_back([this](std::stop_token stop) { Serve(stop); });
        } catch (const std::system_error&) {
            // No thread can start: the job waits for a free one, and its owner does without.
        }
    }
    lock.unlock();
    wake_.notify_one();
}

void WorkPool::Serve(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        const bool got = wake_.wait(lock, stop, [this] { return !queue_.empty(); });
        --idle_;
        if (!got) return;  // the program ends
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before the thread waits again
        lock.lock();
    }
}

bool JobGate::Enter() {
    const std::lock_guard lock(mutex_);
    if (closed_) return false;
    ++inside_;
    return true;
}

void JobGate::Leave() {
    {
        const std::lock_guard lock(mutex_);
        --inside_;
    }
    left_.notify_all();
}

void JobGate::Close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    left_.wait(lock, [this] { return inside_ == 0; });
}

bool JobGate::Closed() {
    const std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace zyk
