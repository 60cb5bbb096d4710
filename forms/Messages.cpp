#include "forms/Messages.h"

#include <unordered_map>

namespace forms {
namespace {

using Targets = std::unordered_map<intptr_t, MessageTarget*>;

// The live handles, as the window system's handles are: valid in the whole program, on its one
// user-interface thread. The system's windows answer first, so that a handle of the forms' own
// that happens to have the same number never hides one of them.
Targets& OwnTargets() {
    static Targets targets;
    return targets;
}

Targets& SystemTargets() {
    static Targets targets;
    return targets;
}

intptr_t NextHandle() {
    static intptr_t next = 0x1000;
    return next += 4;
}

}  // namespace

MessageTarget::MessageTarget() : handle_(NextHandle()), system_(false) {
    OwnTargets()[handle_] = this;
}

MessageTarget::MessageTarget(intptr_t systemHandle) : handle_(systemHandle), system_(true) {
    SystemTargets()[handle_] = this;
}

MessageTarget::~MessageTarget() {
    Targets& targets = system_ ? SystemTargets() : OwnTargets();
    const auto found = targets.find(handle_);
    if (found != targets.end() && found->second == this) {
        targets.erase(found);
    }
}

intptr_t SendControlMessage(intptr_t handle, uint32_t message, intptr_t wParam, intptr_t lParam) {
    for (Targets* targets : {&SystemTargets(), &OwnTargets()}) {
        const auto found = targets->find(handle);
        if (found != targets->end()) {
            return found->second->HandleMessage(message, wParam, lParam);
        }
    }
    return 0;
}

}  // namespace forms
