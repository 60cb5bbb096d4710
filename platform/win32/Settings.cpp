#include "platform/Settings.h"

#include <optional>

#include "platform/Text.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32Services.h"

namespace platform {

namespace {

class Key {
public:
    Key() = default;
    ~Key() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// The value as stored, or none when the key or the value is missing or is no string.
std::optional<std::string> ReadValue(const std::string& keyPath, const std::string& name) {
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, key.out()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    std::string bytes;
    // The value may grow between the two calls; the size is asked again then.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            return std::nullopt;
        }
        bytes.resize(size);
        status = RegQueryValueExA(key.get(), name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (status == ERROR_SUCCESS) {
            bytes.resize(size);
            // A stored string usually ends in its NUL, which is no part of the text.
            while (!bytes.empty() && bytes.back() == '\0') {
                bytes.pop_back();
            }
            return FromSystemCodePage(bytes);
        }
    }
    return std::nullopt;
}

class RegistryStore : public SettingsStore {
public:
    explicit RegistryStore(std::string root) : root_(std::move(root)) {}

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override {
        return ReadValue(KeyPath(app, section), ToSystemCodePage(key)).value_or(defaultValue);
    }

    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override {
        const std::string keyPath = KeyPath(app, section);
        const std::string name = ToSystemCodePage(key);
        const std::string bytes = ToSystemCodePage(value);
        if (ReadValue(keyPath, name) == FromSystemCodePage(bytes)) {
            return;
        }
        Key handle;
        LSTATUS status =
            RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, handle.out(), nullptr);
        if (status == ERROR_SUCCESS) {
            status = RegSetValueExA(handle.get(), name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(bytes.c_str()),
                                    static_cast<DWORD>(bytes.size() + 1));
        }
        // The process may end right after this call: the value goes to disk now.
        if (status == ERROR_SUCCESS) {
            status = RegFlushKey(handle.get());
        }
        if (status != ERROR_SUCCESS) {
            throw win32::ErrorFromSystemCode(static_cast<uint32_t>(status));
        }
    }

private:
    std::string KeyPath(const std::string& app, const std::string& section) const {
        return root_ + "\\" + ToSystemCodePage(app) + "\\" + ToSystemCodePage(section);
    }

    std::string root_;
};

}  // namespace

std::unique_ptr<SettingsStore> RegistrySettingsStore(std::string rootKey) {
    return std::make_unique<RegistryStore>(ToSystemCodePage(rootKey));
}

std::unique_ptr<SettingsStore> SystemSettingsStore() {
    return RegistrySettingsStore("Software");
}

}  // namespace platform
