#pragma once

#include <string>

// Where Windows programs and Windows drive letters live on this machine: Wine prefixes.
namespace platform::linux_impl {

// The nearest folder at or above `folder` (its real path when it exists) that is a Wine
// prefix, that is holds both "drive_c" and "dosdevices"; empty when there is none.
std::string PrefixHolding(const std::string& folder);

// The prefix whose "dosdevices" links give the drive letters: WINEPREFIX when set, else the
// prefix that holds this program's own folder, else Wine's default ~/.wine.
std::string DrivePrefix();

}  // namespace platform::linux_impl
