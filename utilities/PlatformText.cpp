#include "utilities/PlatformText.h"

#include "forms/Messages.h"
#include "platform/Text.h"

std::string AsPlatformSees(std::string_view text) {
    return platform::FromSystemCodePage(platform::ToSystemCodePage(text));
}

intptr_t SendTextMessage(intptr_t handle, uint32_t message, intptr_t wParam, std::string& text) {
    return WithTextByReference(text, [&](const std::string& seen) {
        const std::string bytes = platform::ToSystemCodePage(seen);
        return forms::SendControlMessage(handle, message, wParam,
                                         reinterpret_cast<intptr_t>(bytes.c_str()));
    });
}
