#pragma once

#include <cstdint>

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
    // A target with a handle of the forms' own.
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    intptr_t Handle() const { return handle_; }
    // Unknown messages give 0, as a window's default handling does.
    virtual intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) = 0;

protected:
    // A target that answers for a window of the window system, by the system's handle, for as
    // long as it lives: a back end whose controls are system windows makes one for each.
    // Messages to that handle reach it before any target of the forms' own.
    explicit MessageTarget(intptr_t systemHandle);

private:
    intptr_t handle_;
    bool system_;
};

// Sends a message to the window with this handle and gives back its answer; 0 when no
// window has the handle. A text travels in lParam as the address of a NUL-terminated string
// in the system code page.
intptr_t SendControlMessage(intptr_t handle, uint32_t message, intptr_t wParam, intptr_t lParam);

}  // namespace forms
