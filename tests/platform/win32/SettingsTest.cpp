#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Services.h"

namespace platform {
namespace {

// Each test uses a key of its own below this one, removed when it ends.
constexpr const char* kTestRoot = "Software\\Vandrel platform tests";

std::optional<std::string> RawValue(const std::string& key, const std::string& name) {
    char value[512];
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(value);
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
    EXPECT_EQ(RawValue(std::string(kTestRoot) + "\\QALV\\KESTOV", "path"), "C:\\Games\\FIFA 11\\");

    later->SaveSetting("QALV", "KESTOV", "path", "");
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", "none"), "");
}

// Texts go to the registry in the system code page and come back as they were.
TEST_F(Win32SettingsTest, TextsRoundTripThroughTheCodePage) {
    const std::string path = "D:\\Spiele\\FIFA 11 \xC3\x84rger\\";
    Store()->SaveSetting("QALV", "KESTOV", "path", path);
    EXPECT_EQ(Store()->GetSetting("QALV", "KESTOV", "path", ""), path);
    EXPECT_EQ(RawValue(std::string(kTestRoot) + "\\QALV\\KESTOV", "path"),
              "D:\\Spiele\\FIFA 11 \xC4rger\\");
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
              "E:\\FIFA 11\\");
}

}  // namespace
}  // namespace platform
