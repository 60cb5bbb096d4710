#pragma once

#include <string>
#include <string_view>

namespace platform {

// A file is replaced by a new file written beside it and renamed over it. The new file is
// named after the target: a dot, the target's name (at most its first 200 bytes, cut between
// characters), a dot and six letters or digits picked at random. So a replace cut short
// leaves a file that names its target and that nothing else in the folder is named like,
// and the next replace of the same target removes it.
std::string ReplacementName(std::string_view target);

// Whether the entry is named as a new file of a replace of the target would be; letter case
// counts as the file system counts it (ignored on Windows).
bool IsReplacementName(std::string_view entry, std::string_view target);

}  // namespace platform
