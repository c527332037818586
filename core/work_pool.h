// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own threads for work beside the caller's: RunItems' helpers and the terminal's
// progress line. They start when first needed and stay, waiting for the next job, so that a
// search that calls RunItems many times does not start threads each time. A job waits in the
// queue only when no thread is free and no more can start.
//
// A job is often helping its owner, who may end before the job has started (the owner took the
// items itself): a JobGate, shared by the owner and its jobs, lets the owner close the job,
// after which a job not yet started does nothing, and wait for a job that has started.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zyk {

class WorkPool {
  public:
    // The program's pool; its threads end with the program.
    static WorkPool& Shared();

    explicit WorkPool(unsigned maxThreads);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // Runs `job` on a free thread, starting one if none is free and there may be more; else
    // the job waits for a thread. With no thread at all (none could start), the job waits
    // until one can: its owner, through a JobGate, does without it.
    void Post(std::function<void()> job);
    unsigned Threads() const;

  private:
    void Serve(std::stop_token stop);

    const unsigned maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> queue_;
    unsigned idle_ = 0;
    std::vector<std::jthread> threads_;
};

// Between the owner of pool jobs and the jobs: a job enters before it works and leaves after;
// once the owner has closed the gate, no job enters any more, and Close() returns when the jobs
// that entered have left.
class JobGate {
  public:
    // From a job: false when the owner has closed the gate (the job does nothing then).
    bool Enter();
    void Leave();
    // From the owner: no more jobs enter; waits for those inside.
    void Close();
    // Whether the owner has closed the gate: a job's own loop may end early.
    bool Closed();

  private:
    std::mutex mutex_;
    std::condition_variable left_;
    unsigned inside_ = 0;
    bool closed_ = false;
};

}  // namespace zyk
