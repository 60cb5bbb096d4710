#include "platform/Text.h"

#include <cstdint>
#include <vector>

#include "platform/CaseFolding.h"

namespace platform {

namespace {

// A decoded unit: a Unicode code point, or a byte that is not valid UTF-8 marked with this
// bit, so that such a byte stands for itself and never equals a code point.
constexpr uint32_t kRawByte = 0x80000000u;

// Decodes the unit at pos and advances pos past it.
uint32_t NextUnit(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kRawByte | lead;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kRawByte | lead;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kRawByte | lead;
    }
    pos += length;
    return value;
}

std::vector<uint32_t> Decode(std::string_view text) {
    std::vector<uint32_t> units;
    units.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        units.push_back(NextUnit(text, pos));
    }
    return units;
}

uint32_t Fold(uint32_t unit) {
    return (unit & kRawByte) != 0 ? unit : UpperCase(unit);
}

bool SameUnit(uint32_t a, uint32_t b) {
    return a == b || Fold(a) == Fold(b);
}

// Wildcard match over decoded units: on a mismatch the last "*" takes one more unit, which
// keeps the work linear in practice and never exponential.
bool MatchUnits(const std::vector<uint32_t>& name, const std::vector<uint32_t>& pattern,
                size_t patternEnd) {
    constexpr size_t kNoStar = static_cast<size_t>(-1);
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = kNoStar;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < patternEnd && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < patternEnd && (pattern[p] == '?' || SameUnit(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (starPattern != kNoStar) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < patternEnd && pattern[p] == '*') {
        ++p;
    }
    return p == patternEnd;
}

}  // namespace

// Two texts are equal when each begins with the other: then both have the same units.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return StartsWithIgnoreCase(a, b) && StartsWithIgnoreCase(b, a);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    size_t posText = 0;
    size_t posPrefix = 0;
    while (posText < text.size() && posPrefix < prefix.size()) {
        if (!SameUnit(NextUnit(text, posText), NextUnit(prefix, posPrefix))) {
            return false;
        }
    }
    return posPrefix == prefix.size();
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const std::vector<uint32_t> nameUnits = Decode(name);
    const std::vector<uint32_t> patternUnits = Decode(pattern);
    if (MatchUnits(nameUnits, patternUnits, patternUnits.size())) {
        return true;
    }
    // As on Windows, a final ".*" also matches names that have no dot at all.
    const size_t size = patternUnits.size();
    return size >= 2 && patternUnits[size - 2] == '.' && patternUnits[size - 1] == '*' &&
           MatchUnits(nameUnits, patternUnits, size - 2);
}

}  // namespace platform
