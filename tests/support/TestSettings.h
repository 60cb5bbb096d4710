#pragma once

#include <memory>
#include <string>

#include "platform/Settings.h"
#ifdef _WIN32
#include "platform/win32/Win32Services.h"
#else
#include "platform/linux/LinuxServices.h"
#endif

// A settings store of the test's own, named by a folder of the test's temporary folder: on
// Linux an ini file store in that folder, on Windows a registry store under a key named
// after it.
inline std::unique_ptr<platform::SettingsStore> TestSettingsStore(const std::string& folder) {
#ifdef _WIN32
    std::string key = "Software\\Vandrel tests\\";
    for (const char c : folder) {
        key += c == '\\' || c == '/' || c == ':' ? '_' : c;
    }
    return platform::RegistrySettingsStore(key);
#else
    return platform::FileSettingsStore(folder);
#endif
}
