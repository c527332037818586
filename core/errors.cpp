// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

namespace zyk {

std::string ErrorBoxText(const std::string& message) {
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + ".";
}

}  // namespace zyk
