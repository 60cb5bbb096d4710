#include "platform/Text.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Errors.h"

namespace platform {
namespace {

// The list controls' ANSI messages and the text files see texts in the system code page (1252
// here): UTF-8 goes in converted, and comes back as it was; a character the code page lacks
// becomes a stand-in.
TEST(Win32TextTest, TextsCrossInTheSystemCodePage) {
    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_EQ(ToSystemCodePage("caf\xC3\xA9 \xC3\x84"), "caf\xE9 \xC4");
    EXPECT_EQ(FromSystemCodePage("caf\xE9 \xC4"), "caf\xC3\xA9 \xC3\x84");
    EXPECT_EQ(FromSystemCodePage(ToSystemCodePage("\xD0\x96")), "?");
    EXPECT_EQ(ToSystemCodePage(""), "");
}

// The wide calls see texts exactly: every character, in the code page or not, crosses both
// ways unchanged.
TEST(Win32TextTest, TextsCrossToTheWideCallsExactly) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"C:\\FIFA 11\\", L"C:\\FIFA 11\\"},
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", L"\u0141\u00F3d\u017A"},  // Łódź
        {"\xD0\x96\xE6\x97\xA5", L"\u0416\u65E5"},
        {"\xF0\x9F\x8E\xAE", L"\xD83C\xDFAE"},  // one character in two UTF-16 units
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win32::Wide(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(win32::Utf8(c.wide), c.utf8) << c.utf8;
    }
    EXPECT_EQ(NativePath("C:\\\xC5\x81\xC3\xB3\x64\xC5\xBA\\Game"),
              "C:\\\xC5\x81\xC3\xB3\x64\xC5\xBA\\Game");
}

TEST(Win32ErrorsTest, SystemCodesMapToTheCallersNumbers) {
    const struct {
        uint32_t code;
        int number;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, kErrFileNotFound},
        {ERROR_PATH_NOT_FOUND, kErrPathNotFound},
        {ERROR_ACCESS_DENIED, kErrPermissionDenied},
        {ERROR_SHARING_VIOLATION, kErrPermissionDenied},
        {ERROR_DISK_FULL, kErrDiskFull},
        {ERROR_HANDLE_DISK_FULL, kErrDiskFull},
        {ERROR_GEN_FAILURE, kErrPathFileAccess},
    };
    for (const auto& c : cases) {
        const RuntimeError error = win32::ErrorFromSystemCode(c.code);
        EXPECT_EQ(error.number(), c.number) << c.code;
        EXPECT_FALSE(error.description().empty()) << c.code;
        EXPECT_NE(error.description().back(), '\n') << c.code;
    }
}

// The system's texts leave place holders (%1) for the caller: they name the file when the
// caller knows it, and a file in general when not.
TEST(Win32ErrorsTest, PlaceHoldersNameTheFile) {
    const std::string named =
        win32::ErrorFromSystemCode(ERROR_BAD_EXE_FORMAT, "C:\\FIFA \xC3\x84\\kx.exe").description();
    EXPECT_NE(named.find("C:\\FIFA \xC3\x84\\kx.exe"), std::string::npos) << named;
    EXPECT_EQ(named.find('%'), std::string::npos) << named;
    const std::string bare = win32::ErrorFromSystemCode(ERROR_BAD_EXE_FORMAT).description();
    EXPECT_EQ(bare.find('%'), std::string::npos) << bare;
    EXPECT_NE(bare.find("he file"), std::string::npos) << bare;
}

}  // namespace
}  // namespace platform
