#pragma once

#include <cstdint>
#include <string>

// Sends a message whose lParam points to the text in the system code page. The text comes
// back into the caller's variable as the code page holds it, as for any text passed by
// reference; a send that throws leaves the variable as it was.
intptr_t SendTextMessage(intptr_t handle, uint32_t message, intptr_t wParam, std::string& text);
