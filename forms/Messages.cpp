#include "forms/Messages.h"

#include <unordered_map>

namespace forms {
namespace {

// Handles live on the one user-interface thread, like the windows they name.
std::unordered_map<intptr_t, MessageTarget*>& Targets() {
    static std::unordered_map<intptr_t, MessageTarget*> targets;
    return targets;
}

intptr_t NextHandle() {
    static intptr_t next = 0x1000;
    return next += 4;
}

SystemMessageSender systemSender = nullptr;

}  // namespace

MessageTarget::MessageTarget() : handle_(NextHandle()) {
    Targets()[handle_] = this;
}

MessageTarget::~MessageTarget() {
    Targets().erase(handle_);
}

void SetSystemMessageSender(SystemMessageSender sender) {
    systemSender = sender;
}

intptr_t SendControlMessage(intptr_t handle, uint32_t message, intptr_t wParam, intptr_t lParam) {
    if (systemSender) {
        if (const auto answer = systemSender(handle, message, wParam, lParam)) {
            return *answer;
        }
    }
    const auto found = Targets().find(handle);
    return found == Targets().end() ? 0 : found->second->HandleMessage(message, wParam, lParam);
}

}  // namespace forms
