/*
 * Builds the names of the new files a replace writes beside its target, and tells such names apart
 * again by their stem, length and letter set.
 */
#include "platform/ReplaceNames.h"

#include <algorithm>
#include <random>

#include "platform/Text.h"

namespace platform {

namespace {

constexpr size_t kMaxStem = 200;
constexpr size_t kSuffixLength = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The target's name, cut where no UTF-8 sequence continues, between dots.
std::string Stem(std::string_view target) {
    size_t length = std::min(target.size(), kMaxStem);
    // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx); 199 ASCII
    // bytes then a two-byte "é" keep 199 bytes, not 200.
    while (length > 0 && length < target.size() &&
           (static_cast<unsigned char>(target[length]) & 0xC0) == 0x80) {
        --length;
    }
    return "." + std::string(target.substr(0, length)) + ".";
}

bool SameName(std::string_view a, std::string_view b) {
#ifdef _WIN32
    return EqualsIgnoreCase(a, b);
#else
    return a == b;
#endif
}

}  // namespace

std::string ReplacementName(std::string_view target) {
    std::random_device random;
    std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
    std::string name = Stem(target);
    for (size_t i = 0; i < kSuffixLength; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

bool IsReplacementName(std::string_view entry, std::string_view target) {
    const std::string stem = Stem(target);
    // All three tests must hold: the exact length, the stem, and only kLetters after it, so the
    // target itself or a longer suffix never matches.
    return entry.size() == stem.size() + kSuffixLength &&
           SameName(entry.substr(0, stem.size()), stem) &&
           entry.find_first_not_of(kLetters, stem.size()) == std::string_view::npos;
}

}  // namespace platform
