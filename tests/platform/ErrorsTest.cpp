/*
 * Checks how ErrorFromErrno maps errno values to the caller's numbers and to the system's texts.
 * For ENOENT it tells a missing folder from a missing file by looking at the path. ResumeNext
 * swallows a thrown failure and lets the next call run.
 */
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "TestSupport.h"

namespace platform {
namespace {

TEST(ErrorsTest, ErrnoMapsToTheCallersNumbers) {
    const struct {
        int err;
        int number;
    } cases[] = {
        {ENOENT, kErrFileNotFound},     {ENOTDIR, kErrPathNotFound},
        {EACCES, kErrPermissionDenied}, {EPERM, kErrPermissionDenied},
        {EROFS, kErrPermissionDenied},  {ENOSPC, kErrDiskFull},
        {EDQUOT, kErrDiskFull},         {EFBIG, kErrDiskFull},
        {EIO, kErrPathFileAccess},      {EBUSY, kErrPathFileAccess},
    };
    for (const auto& c : cases) {
        // The errno goes into the message, so a failing row can be named.
        EXPECT_EQ(ErrorFromErrno(c.err).number(), c.number) << "errno " << c.err;
    }
}

TEST(ErrorsTest, DescriptionIsTheSystemText) {
    EXPECT_EQ(ErrorFromErrno(ENOSPC).description(), "No space left on device");
    EXPECT_EQ(ErrorFromErrno(ENOENT).description(), "No such file or directory");
}

// As the platform tells them apart: a missing file in a folder that exists is 53, a path
// whose folder is missing (or is a file) is 76.
TEST(ErrorsTest, AMissingPathTellsAMissingFolderFromAMissingFile) {
    const TempFolder temp;
    MakeFolder(temp / "Game");
    WriteFile(temp / "Game/data0.bh", "");
    const struct {
        std::string path;
        int number;
        std::string description;
    } cases[] = {
        {temp / "Game/missing.bh", 53, "File not found"},
        {temp.path() + "\\GAME\\missing.bh", 53, "File not found"},
        {temp / "Missing/data0.bh", 76, "Path not found"},
        {temp.path() + "\\GAME\\data\\camera\\fifacamera.dat", 76, "Path not found"},
        {temp / "Game/data0.bh/inside", 76, "Path not found"},
    };
    for (const auto& c : cases) {
        const RuntimeError error = ErrorFromErrno(ENOENT, c.path);
        EXPECT_EQ(error.number(), c.number) << c.path;
        EXPECT_EQ(error.description(), c.description) << c.path;
    }
    // With EACCES no path check applies, so the number is 70 even though the folder is missing.
    EXPECT_EQ(ErrorFromErrno(EACCES, temp / "Missing/data0.bh").number(), 70);
}

TEST(ErrorsTest, ResumeNextSwallowsTheFailureAndGoesOn) {
    int reached = 0;
    ResumeNext([&] {
        ++reached;
        // The thrown error must not escape ResumeNext; the second call shows that execution went
        // on.
        throw ErrorFromErrno(EIO);
    });
    ResumeNext([&] { ++reached; });
    EXPECT_EQ(reached, 2);
}

}  // namespace
}  // namespace platform
