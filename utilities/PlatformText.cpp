/*
 * Converts the caller's text to the system code page, sends a pointer to those bytes as lParam,
 * then converts the same bytes back into the caller's variable.
 */
#include "utilities/PlatformText.h"

#include "forms/Messages.h"
#include "platform/Text.h"

intptr_t SendTextMessage(intptr_t handle, uint32_t message, intptr_t wParam, std::string& text) {
    const std::string bytes = platform::ToSystemCodePage(text);
    const intptr_t answer = forms::SendControlMessage(handle, message, wParam,
                                                      reinterpret_cast<intptr_t>(bytes.c_str()));
    // This runs only after the send returns, so a send that throws leaves the caller's text
    // unchanged.
    text = platform::FromSystemCodePage(bytes);
    return answer;
}
