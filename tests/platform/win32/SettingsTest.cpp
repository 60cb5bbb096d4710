#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Services.h"

namespace platform {
namespace {

// Each test uses a key of its own below this one, removed when it ends.
constexpr const char* kTestRoot = "Software\\Vandrel platform tests";

// The value as the registry holds it, read with the system's wide call.
std::optional<std::wstring> RawValue(const std::string& key, const std::string& name) {
    wchar_t value[512];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, std::wstring(key.begin(), key.end()).c_str(),
                     std::wstring(name.begin(), name.end()).c_str(), RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

class Win32SettingsTest : public ::testing::Test {
protected:
    ~Win32SettingsTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot); }
    std::unique_ptr<SettingsStore> Store() const { return RegistrySettingsStore(kTestRoot); }
};

TEST_F(Win32SettingsTest, ALaterStoreReadsWhatAnEarlierOneSaved) {
    Store()->SaveSetting("QALV", "KESTOV", "path", "C:\\Games\\FIFA 11\\");
    const std::unique_ptr<SettingsStore> later = Store();
    EXPECT_EQ(later->GetSetting("QALV", "KESTOV", "path", "none"), "C:\\Games\\FIFA 11\\");
    EXPECT_EQ(later->GetSetting("qalv", "kestov", "PATH", "none"), "C:\\Games\\FIFA 11\\");
    EXPECT_EQ(later->GetSetting("QALV", "KESTOV", "other", "none"), "none");
    EXPECT_EQ(later->GetSetting("QALV", "OTHER", "path", "none"), "none");
    EXPECT_EQ(RawValue(std::string(kTestRoot) + "\\QALV\\KESTOV", "path"), L"C:\\Games\\FIFA 11\\");

    later->SaveSetting("QALV", "KESTOV", "path", "");
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", "none"), "");
}

// Texts go to the registry and come back exactly, also where the system code page holds no
// such character ("Łódź", whose nearest fit is "Lódz"); a value that another program stored
// reads as it is, and storing its nearest fit over it is a change.
TEST_F(Win32SettingsTest, TextsRoundTripExactly) {
    const std::string path = "Z:\\Gry\\\xC5\x81\xC3\xB3\x64\xC5\xBA\\";
    const std::wstring wide = L"Z:\\Gry\\\u0141\u00F3d\u017A\\";
    Store()->SaveSetting("QALV", "KESTOV", "path", path);
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", ""), path);
    EXPECT_EQ(RawValue(std::string(kTestRoot) + "\\QALV\\KESTOV", "path"), wide);

    const std::string nearest = "Z:\\Gry\\L\xC3\xB3\x64z\\";
    Store()->SaveSetting("QALV", "KESTOV", "path", nearest);
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", ""), nearest);

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Vandrel platform tests\\QALV\\KESTOV",
                              0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"path", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", ""), path);
}

// A value of another type under the name reads as missing, and saving replaces it.
TEST_F(Win32SettingsTest, AValueOfAnotherTypeReadsAsMissing) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kTestRoot) + "\\QALV\\KESTOV").c_str(), 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const DWORD number = 7;
    RegSetValueExA(key, "path", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", "none"), "none");
    Store()->SaveSetting("QALV", "KESTOV", "path", "C:\\");
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", "none"), "C:\\");
}

// The program's own store is the user's hive under Software, where other tools look. For the
// test the hive is a key of the test's own (the system sends the process's calls there), so
// that the user's real settings are never read or written.
TEST_F(Win32SettingsTest, TheSystemStoreIsTheUsersSoftwareKey) {
    HKEY hive = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTestRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &hive, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, hive), ERROR_SUCCESS);
    SystemSettingsStore()->SaveSetting("QALV", "KESTOV", "path", "E:\\FIFA 11\\");
    const std::string read = SystemSettingsStore()->GetSetting("QALV", "KESTOV", "path", "");
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(hive);
    EXPECT_EQ(read, "E:\\FIFA 11\\");
    EXPECT_EQ(RawValue(std::string(kTestRoot) + "\\Software\\QALV\\KESTOV", "path"),
              L"E:\\FIFA 11\\");
}

}  // namespace
}  // namespace platform
