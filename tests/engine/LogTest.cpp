/*
 * Checks that debug lines reach stderr only while the verbose switch is on, whether it is set
 * directly or through a parsed command line. The switch is global state, so the test turns it off
 * at both ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"

TEST(Log, DebugLinesShowOnlyWithVerbose) {
    Log::SetVerbose(false);
    testing::internal::CaptureStderr();
    Log::Debug("service stand-in {} started", 1);
    Log::Info("Database written");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Database written\n");

    CommandLine cl;
    bool headless = false;
    cl.AddSwitch("--headless", "", &headless);
    std::string error;
    // AddSwitch was not called for --verbose, so accepting it here shows that CommandLine knows it
    // by itself.
    ASSERT_TRUE(cl.Parse({"--headless", "--verbose"}, error)) << error;
    EXPECT_TRUE(Log::Verbose());
    EXPECT_NE(cl.Usage("oakwarden").find("--verbose"), std::string::npos);
    testing::internal::CaptureStderr();
    Log::Debug("service stand-in {} started", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug: service stand-in 2 started\n");
    Log::SetVerbose(false);
}
