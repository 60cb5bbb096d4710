#include "platform/Settings.h"

#include <optional>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32Services.h"

namespace platform {

using win32::Utf8;
using win32::Wide;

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
std::optional<std::string> ReadValue(const std::wstring& keyPath, const std::wstring& name) {
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, key.out()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    std::wstring text;
    // The value may grow between the two calls; the size is asked again then.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            return std::nullopt;
        }
        text.resize((size + 1) / sizeof(wchar_t));
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(text.data()), &size);
        if (status == ERROR_SUCCESS) {
            text.resize(size / sizeof(wchar_t));
            // A stored string usually ends in its NUL, which is no part of the text.
            while (!text.empty() && text.back() == L'\0') {
                text.pop_back();
            }
            return Utf8(text);
        }
    }
    return std::nullopt;
}

// Names and values go to the registry and come back exactly, every character as it is.
class RegistryStore : public SettingsStore {
public:
    explicit RegistryStore(std::string root) : root_(std::move(root)) {}

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override {
        return ReadValue(KeyPath(app, section), Wide(key)).value_or(defaultValue);
    }

    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override {
        const std::wstring keyPath = KeyPath(app, section);
        const std::wstring name = Wide(key);
        if (ReadValue(keyPath, name) == value) {
            return;
        }
        const std::wstring text = Wide(value);
        Key handle;
        LSTATUS status =
            RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, handle.out(), nullptr);
        if (status == ERROR_SUCCESS) {
            status = RegSetValueExW(handle.get(), name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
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
    std::wstring KeyPath(const std::string& app, const std::string& section) const {
        return Wide(root_ + "\\" + app + "\\" + section);
    }

    std::string root_;
};

}  // namespace

std::unique_ptr<SettingsStore> RegistrySettingsStore(std::string rootKey) {
    return std::make_unique<RegistryStore>(std::move(rootKey));
}

std::unique_ptr<SettingsStore> SystemSettingsStore() {
    return RegistrySettingsStore("Software");
}

}  // namespace platform
