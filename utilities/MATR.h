#pragma once

#include <cstdint>
#include <string>

// Gives the file the attributes whose flags are exactly -1 (archive, hidden, read-only,
// system), or normal attributes when none is. Non-zero when they were set, 0 when not. The
// path reaches the system exactly, so the caller's variable keeps it as it was.
int32_t SetFileAttribs(std::string& path, int16_t archive, int16_t hidden, int16_t readOnly,
                       int16_t system);
// The attribute word that four flags ask for: archive 32, hidden 2, read-only 1 and system 4
// for each flag that is exactly -1, and 128 (normal) when none is.
uint32_t AttributeWord(int16_t archive, int16_t hidden, int16_t readOnly, int16_t system);
// Writes the file's four attribute flags (-1 or 0) and returns 1, or clears all four and
// returns 0 when the attributes cannot be read. The path reaches the system exactly, so the
// caller's variable keeps it as it was.
int16_t GetFileAttribs(std::string& path, int16_t& archive, int16_t& hidden, int16_t& readOnly,
                       int16_t& system);
