#pragma once

#include <cstdint>
#include <optional>

namespace forms {

// Messages that windowed controls and forms answer, with the platform's numbers.
inline constexpr uint32_t kLbFindString = 0x18F;
inline constexpr uint32_t kLbFindStringExact = 0x1A2;
inline constexpr uint32_t kLbSetHorizontalExtent = 0x194;
inline constexpr uint32_t kCbFindString = 0x14C;
inline constexpr uint32_t kCbFindStringExact = 0x158;
inline constexpr uint32_t kWmNcLButtonDown = 0xA1;
inline constexpr intptr_t kHtCaption = 2;
inline constexpr intptr_t kLbErr = -1;
inline constexpr intptr_t kCbErr = -1;

// Something with a window handle that answers messages.
class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    intptr_t Handle() const { return handle_; }
    // Unknown messages give 0, as a window's default handling does.
    virtual intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) = 0;

private:
    intptr_t handle_;
};

// Sends a message to the window with this handle and gives back its answer; 0 when no
// window has the handle. A text travels in lParam as the address of a NUL-terminated string.
intptr_t SendControlMessage(intptr_t handle, uint32_t message, intptr_t wParam, intptr_t lParam);

// The window system's own message call, for a back end whose controls are system windows:
// it answers for the handles of its windows and gives none for any other handle, which the
// forms then answer themselves.
using SystemMessageSender = std::optional<intptr_t> (*)(intptr_t handle, uint32_t message,
                                                        intptr_t wParam, intptr_t lParam);
// Installs the sender (null takes it away again).
void SetSystemMessageSender(SystemMessageSender sender);

}  // namespace forms
