#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The text as the platform receives it: converted to the system code page and back, so that
// a character the code page cannot hold changes the same way in every routine.
std::string AsPlatformSees(std::string_view text);

// Calls `call` with the text as the platform receives it, then writes that text back into
// the caller's variable, as the platform does with a text passed by reference. A call that
// throws leaves the variable as it was.
template <class Call>
auto WithTextByReference(std::string& text, Call&& call) {
    std::string seen = AsPlatformSees(text);
    auto result = std::forward<Call>(call)(std::as_const(seen));
    text = std::move(seen);
    return result;
}

// Sends a message whose lParam points to the text in the system code page; the text comes
// back into the caller's variable as for any text passed by reference.
intptr_t SendTextMessage(intptr_t handle, uint32_t message, intptr_t wParam, std::string& text);
