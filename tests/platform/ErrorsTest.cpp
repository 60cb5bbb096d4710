#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>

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
        EXPECT_EQ(ErrorFromErrno(c.err).number(), c.number) << "errno " << c.err;
    }
}

TEST(ErrorsTest, DescriptionIsTheSystemText) {
    EXPECT_EQ(ErrorFromErrno(ENOSPC).description(), "No space left on device");
    EXPECT_EQ(ErrorFromErrno(ENOENT).description(), "No such file or directory");
}

TEST(ErrorsTest, ResumeNextSwallowsTheFailureAndGoesOn) {
    int reached = 0;
    ResumeNext([&] {
        ++reached;
        throw ErrorFromErrno(EIO);
    });
    ResumeNext([&] { ++reached; });
    EXPECT_EQ(reached, 2);
}

}  // namespace
}  // namespace platform
