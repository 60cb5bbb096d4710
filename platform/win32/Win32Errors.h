#pragma once

#include <cstdint>

#include "platform/Errors.h"

namespace platform::win32 {

// Builds the error for a failed Windows call from its error code (GetLastError), keeping
// the system's message as description.
RuntimeError ErrorFromSystemCode(uint32_t code);

// Throws the RuntimeError for the calling thread's last error code.
[[noreturn]] void ThrowLastError();

}  // namespace platform::win32
