// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_line.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "number_text.h"
#include "translate.h"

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

ProgressLine::ProgressLine(int fd, std::chrono::milliseconds delay)
    : thread_([fd, delay](std::stop_token stop) {
          using Clock = std::chrono::steady_clock;
          const auto start = Clock::now();
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          // Returns true when asked to stop before `until`.
          auto stoppedBy = [&](Clock::time_point until) {
              wake.wait_until(lock, stop, until, [] { return false; });
              return stop.stop_requested();
          };
          if (stoppedBy(start + delay)) return;
          static constexpr char kSpinner[] = {'|', '/', '-', '\\'};
          std::string shown;
          for (int tick = 0;; ++tick) {
              const auto tenths =
                  std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                      .count() /
                  100;
              const std::string seconds = std::to_string(tenths / 10) + zyk::DecimalSeparator() +
                                          std::to_string(tenths % 10);
              const std::string line =
                  Format(Tr("Calcul en cours ... %s %s s  (Ctrl-C pour interrompre)"),
                         {std::string(1, kSpinner[tick % 4]), seconds});
              Write(fd, "\r" + line);
              shown = line;
              if (stoppedBy(Clock::now() + std::chrono::milliseconds(125))) break;
          }
          Write(fd, "\r" + std::string(shown.size(), ' ') + "\r");
      }) {}

ProgressLine::~ProgressLine() {
    thread_.request_stop();
    thread_.join();
}

}  // namespace zyk::cli
