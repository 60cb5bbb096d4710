#pragma once

#include <memory>
#include <string>

namespace platform {

// Per-user store of text values addressed by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or the default when none is stored or the store cannot be read.
    virtual std::string GetSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) = 0;
    // Durable before it returns. Writing the value already stored leaves the store alone.
    // Throws RuntimeError when the value cannot be stored; the old store stays whole.
    virtual void SaveSetting(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
};

// The user's own store of the system.
std::unique_ptr<SettingsStore> SystemSettingsStore();

}  // namespace platform
