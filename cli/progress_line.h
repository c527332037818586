// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calcul en cours ..." on a terminal while a run lasts: nothing for a short run, then one line
// rewritten in place with a spinner and the seconds elapsed, erased when the run ends. The line
// is written by a job on the work pool.

#include <chrono>
#include <memory>

namespace zyk::cli {

class ProgressLine {
  public:
    // Writes to the file descriptor `fd` (a terminal) once `delay` has passed.
    explicit ProgressLine(int fd, std::chrono::milliseconds delay = std::chrono::milliseconds(500));
    // Stops the line and erases it if it was shown.
    ~ProgressLine();

    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

  private:
    struct Line;
    std::shared_ptr<Line> line_;  // shared with its job on the work pool
};

}  // namespace zyk::cli
