#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {

// A replace writes a new file beside the target and moves it into the target's place: the
// target's hidden and system bits stay with the name, as the game's files need them.
TEST(CopyFileOverTest, TheTargetKeepsItsHiddenAndSystemBits) {
    TempFolder temp;
    if (!KeepsExtendedAttributes(temp)) {
        GTEST_SKIP() << "this file system keeps no hidden or system bits";
    }
    const std::string source = WriteFile(temp / "new.cam", "new camera");
    for (const uint32_t bits : {kAttrHidden, kAttrSystem, kAttrHidden | kAttrSystem, 0u}) {
        SCOPED_TRACE(bits);
        const std::string target = WriteFile(temp / "fifacamera.dat", "stock camera");
        ASSERT_TRUE(WriteAttributes(target, bits == 0 ? kAttrNormal : bits));
        CopyFileOver(source, target);
        EXPECT_EQ(ReadFile(target), "new camera");
        EXPECT_EQ(ReadAttributes(target) & (kAttrHidden | kAttrSystem | kAttrReadOnly), bits);
        ASSERT_TRUE(WriteAttributes(target, kAttrNormal));
    }
}

}  // namespace
}  // namespace platform
