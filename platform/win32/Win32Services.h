#pragma once

#include <memory>
#include <string>

#include "platform/Instance.h"
#include "platform/Settings.h"

// The Windows services with the names they use given, for the tests to point elsewhere. The
// neutral factories use the defaults given here.
namespace platform {

// A store in the current user's registry hive: application and section are the keys below
// the root key (by default "Software"), the key is a string value.
std::unique_ptr<SettingsStore> RegistrySettingsStore(std::string rootKey);

// A guard that holds the named mutex for as long as it lives (by default one of the
// session's namespace, so that each signed-in user runs one instance).
std::unique_ptr<InstanceGuard> SystemInstanceGuard(std::string mutexName);

}  // namespace platform
