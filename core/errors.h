// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors that end a command. Each carries the text the user sees; the front ends catch the base
// class in one place and show its Text(), in the program's language.

#include <optional>
#include <stdexcept>
#include <string>

#include "translate.h"

namespace zyk {

class ZykError : public std::runtime_error {
  public:
    // A message already in the user's language.
    using std::runtime_error::runtime_error;
    // A French text of the program (marked N_), translated only when it is read: an error
    // raised on a worker thread never calls the catalogue there. what() is the French text.
    struct French {
        const char* text;
    };
    explicit ZykError(French french) : std::runtime_error(french.text), french_(french.text) {}
    // A French pattern with one "%s" and the text that fills it, kept apart until read.
    ZykError(French pattern, std::string argument)
        : std::runtime_error(Format(pattern.text, {argument})),
          french_(pattern.text),
          argument_(std::move(argument)) {}

    // The message in the program's language, on the thread that shows it.
    std::string Text() const {
        if (!french_) return what();
        return argument_ ? Format(Tr(french_), {*argument_}) : Tr(french_);
    }

  private:
    const char* french_ = nullptr;
    std::optional<std::string> argument_;
};

// A text that is not a number.
class EConvertError : public ZykError {
  public:
    using ZykError::ZykError;
};

// Invalid operation, division by zero or overflow in a calculation.
class EMathError : public ZykError {
  public:
    using ZykError::ZykError;
};

// A run stopped at the user's request (the stop request of the calculation state's control).
class ECalculationStopped : public ZykError {
  public:
    ECalculationStopped() : ZykError(French{N_("Calcul interrompu.")}) {}
};

// A design file could not be opened, read, written or closed.
class EInOutError : public ZykError {
  public:
    EInOutError(int code, const std::string& message) : ZykError(message), code_(code) {}
    int Code() const { return code_; }

  private:
    int code_;
};

// The text of the error box: a full stop is added unless the message is empty or already
// ends in "." or in a character coded below it (a blank, "!", "'", ")" ...).
std::string ErrorBoxText(const std::string& message);

// What the user reads for an exception that ended a command, as the error box words it: the
// program's own message for a ZykError; for anything else (memory exhausted, a fault of the
// program or of a library) a written French message, never the exception's own text.
std::string UserErrorText(const std::exception& error);

}  // namespace zyk
