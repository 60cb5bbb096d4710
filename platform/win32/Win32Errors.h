#pragma once

#include <cstdint>
#include <string>

#include "platform/Errors.h"

namespace platform::win32 {

// Builds the error for a failed Windows call from its error code (GetLastError), keeping
// the system's message as description; the message's place holders name the subject (a file
// name, in UTF-8), or are left out when it is empty.
RuntimeError ErrorFromSystemCode(uint32_t code, const std::string& subject = {});

// Throws the RuntimeError for the calling thread's last error code.
[[noreturn]] void ThrowLastError();

}  // namespace platform::win32
