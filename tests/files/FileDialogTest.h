// A window test whose file dialogs are answered through the platform's test
// hook: the answer is set by the test, and what the program set on the
// dialog is kept in seen.
#pragma once

#include "platform/ole/test_hooks.h"
#include "tests/support/window_test.h"

namespace testing_files {

class FileDialogTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        platform::ole::PlatformSetFileDialogHook([this](const platform::ole::FileDialogCall& call) {
            ++shown;
            seen = call;
            return answer;
        });
    }
    void TearDown() override
    {
        platform::ole::PlatformSetFileDialogHook(nullptr);
        OleUninitialize();
    }

    int shown = 0;
    platform::ole::FileDialogCall seen;
    platform::ole::FileDialogAnswer answer;
};

} // namespace testing_files
