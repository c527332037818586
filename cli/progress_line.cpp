// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_line.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "number_text.h"
#include "translate.h"
#include "work_pool.h"

namespace zyk::cli {

namespace {

void Write(int fd, const std::string& text) {
    // Straight to the descriptor: the main thread writes nothing while the line is shown, and
    // this keeps the line clear of the stream's buffering.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

struct ProgressLine::Line {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    JobGate gate;
};

ProgressLine::ProgressLine(int fd, std::chrono::milliseconds delay)
    : line_(std::make_shared<Line>()) {
    // Translated here, on the caller's thread: the job only fills it in.
    const std::string wording = Tr("Calcul en cours ... %s %s s  (Ctrl-C pour interrompre)");
    const char separator = zyk::SystemDecimalSeparator();
    WorkPool::Shared().Post([line = line_, fd, delay, wording, separator] {
        if (!line->gate.Enter()) return;  // the run ended before the job started
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        std::unique_lock lock(line->mutex);
        // Returns true when asked to stop before `until`.
        auto stoppedBy = [&](Clock::time_point until) {
            return line->wake.wait_until(lock, until, [&] { return line->stop; });
        };
        std::string shown;
        if (!stoppedBy(start + delay)) {
            static constexpr char kSpinner[] = {'|', '/', '-', '\\'};
            for (int tick = 0;; ++tick) {
                const auto tenths =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                        .count() /
                    100;
                const std::string seconds =
                    std::to_string(tenths / 10) + separator + std::to_string(tenths % 10);
                const std::string text =
                    Format(wording, {std::string(1, kSpinner[tick % 4]), seconds});
                Write(fd, "\r" + text);
                shown = text;
                if (stoppedBy(Clock::now() + std::chrono::milliseconds(125))) break;
            }
            Write(fd, "\r" + std::string(shown.size(), ' ') + "\r");
        }
        lock.unlock();
        line->gate.Leave();
    });
}

ProgressLine::~ProgressLine() {
    {
        const std::lock_guard lock(line_->mutex);
        line_->stop = true;
    }
    line_->wake.notify_all();
    line_->gate.Close();
}

}  // namespace zyk::cli
