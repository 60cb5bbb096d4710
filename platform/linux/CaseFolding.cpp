#include "platform/CaseFolding.h"

#include <locale.h>
#include <wctype.h>

namespace platform {

namespace {

// The UTF-8 locale whose case tables fold letters beyond ASCII; null when the system lacks it.
locale_t CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

}  // namespace

uint32_t UpperCase(uint32_t codePoint) {
    if (const locale_t locale = CaseLocale()) {
        return static_cast<uint32_t>(towupper_l(static_cast<wint_t>(codePoint), locale));
    }
    return codePoint >= 'a' && codePoint <= 'z' ? codePoint - ('a' - 'A') : codePoint;
}

}  // namespace platform
