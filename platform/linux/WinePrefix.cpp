/*
 * Finds Wine prefixes by walking up from a folder: PrefixHolding tests the folder and each parent
 * for both "drive_c" and "dosdevices", and DrivePrefix takes WINEPREFIX, else the prefix above
 * this program's own folder, else ~/.wine.
 */
#include "platform/linux/WinePrefix.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/Instance.h"
#include "platform/linux/FileHelpers.h"

namespace platform::linux_impl {

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string PrefixHolding(const std::string& folder) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr),
                                                           &std::free);
    // When realpath fails, for example on a missing folder, the walk starts from the folder as
    // given.
    std::string path = real ? real.get() : folder;
    while (!path.empty()) {
        if (IsFolder(path + "/drive_c") && IsFolder(path + "/dosdevices")) {
            return path;
        }
        const size_t last = path.find_last_of('/');
        // The root has already been tested by now, and a relative name with no slash left has no
        // parent to try.
        if (last == std::string::npos || path == "/") {
            break;
        }
        // For example "/a/b" has its last slash at 2 and becomes "/a", whose last slash at 0 makes
        // it "/".
        path = last == 0 ? "/" : path.substr(0, last);
    }
    return {};
}

std::string DrivePrefix() {
    if (std::string prefix = Environment("WINEPREFIX"); !prefix.empty()) {
        return prefix;
    }
    // The program does not move while it runs: its prefix is looked for once.
    static const std::string own = PrefixHolding(ExecutableFolder());
    if (!own.empty()) {
        return own;
    }
    return Environment("HOME") + "/.wine";
}

}  // namespace platform::linux_impl
