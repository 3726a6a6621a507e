// Requests outside the supported subset: every library reports through one
// routine, once per request, in debug builds.
#include "platform/kernel/report_unsupported.h"

#include <gtest/gtest.h>

#include <string>

#ifndef NDEBUG
TEST(ReportUnsupported, EachRequestIsReportedOnceWithItsValue)
{
    testing::internal::CaptureStderr();
    platform::ReportUnsupported("test flag", 0x40);
    platform::ReportUnsupported("test flag", 0x40);
    platform::ReportUnsupported("test flag", 0x80);
    platform::ReportUnsupported("test operation");
    platform::ReportUnsupported("test operation");
    // The same text with and without a value are two requests.
    platform::ReportUnsupported("test operation", 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vantrel: unsupported test flag 0x40\n"
              "vantrel: unsupported test flag 0x80\n"
              "vantrel: unsupported test operation\n"
              "vantrel: unsupported test operation 0x0\n");
}
#endif
