/*
 * Converts between four -1/0 attribute flags and the platform's attribute word. AttributeWord
 * builds the word from the flags, SetFileAttribs writes it to a path, and GetFileAttribs reads a
 * path's word and splits it back into flags.
 */
#include "utilities/MATR.h"

#include "platform/FileSystem.h"

namespace {

// -1 for a set bit, 0 otherwise.
int16_t Flag(uint32_t word, uint32_t bit) {
    return (word & bit) != 0 ? -1 : 0;
}

}  // namespace

uint32_t AttributeWord(int16_t archive, int16_t hidden, int16_t readOnly, int16_t system) {
    uint32_t word = 0;
    // Only exactly -1 sets a bit; 1 or any other non-zero flag leaves it clear.
    if (archive == -1) {
        word |= platform::kAttrArchive;
    }
    if (hidden == -1) {
        word |= platform::kAttrHidden;
    }
    if (readOnly == -1) {
        word |= platform::kAttrReadOnly;
    }
    if (system == -1) {
        word |= platform::kAttrSystem;
    }
    // With all four flags clear the normal attribute is asked for, so an empty word is never
    // written.
    return word != 0 ? word : platform::kAttrNormal;
}

int32_t SetFileAttribs(std::string& path, int16_t archive, int16_t hidden, int16_t readOnly,
                       int16_t system) {
    const uint32_t word = AttributeWord(archive, hidden, readOnly, system);
    return platform::WriteAttributes(path, word) ? 1 : 0;
}

int16_t GetFileAttribs(std::string& path, int16_t& archive, int16_t& hidden, int16_t& readOnly,
                       int16_t& system) {
    archive = 0;
    hidden = 0;
    readOnly = 0;
    system = 0;
    const uint32_t word = platform::ReadAttributes(path);
    // A zero word counts as a failure too, so the flags stay cleared and 0 is returned.
    if (word == 0 || word == platform::kInvalidAttributes) {
        return 0;
    }
    archive = Flag(word, platform::kAttrArchive);
    system = Flag(word, platform::kAttrSystem);
    hidden = Flag(word, platform::kAttrHidden);
    readOnly = Flag(word, platform::kAttrReadOnly);
    return 1;
}
