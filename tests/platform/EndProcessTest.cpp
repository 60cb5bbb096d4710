#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "platform/Instance.h"

namespace platform {
namespace {

// Where the ending process writes; the parent reads it after the child is gone.
std::string g_endLog;

void WriteAtExit() {
    if (FILE* log = std::fopen(g_endLog.c_str(), "a")) {
        std::fputs("exit handlers ran", log);
        std::fclose(log);
    }
}

TEST(EndProcessNowDeathTest, FlushesOutputAndRunsNoMoreCode) {
    // Where death tests start a new run of this program (Windows), that run repeats the test
    // body up to the dying statement; it finds the parent's log through the environment.
    const TempFolder temp;
    const char* inherited = std::getenv("VANDREL_END_LOG");
    g_endLog = inherited != nullptr ? inherited : temp / "end.log";
    const ScopedEnv endLog("VANDREL_END_LOG", g_endLog);
    EXPECT_EXIT(
        {
            FILE* log = std::fopen(g_endLog.c_str(), "w");
            std::fputs("buffered", log);
            std::atexit(WriteAtExit);
            EndProcessNow();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(g_endLog), "buffered");
}

}  // namespace
}  // namespace platform
