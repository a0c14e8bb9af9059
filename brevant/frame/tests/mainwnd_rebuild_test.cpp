#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"

namespace {

using mainwndtest::MainWndTest;

// The first version is only stored; a different one, or -1, asks for the pages to be rebuilt,
// and -1 keeps the version.
TEST_F(MainWndTest, ConfigVersionChangesAskForARebuild) {
    struct Case {
        const char* name;
        std::vector<int> versions;
        int version;
        int rebuild;
    };
    const Case cases[] = {
        {"first", {12}, 12, 0},
        {"same again", {12, 12}, 12, 0},
        {"changed", {12, 13}, 13, 1},
        {"without a version", {13, -1}, 13, 1},
        {"-1 first", {-1}, 0, 1},
    };
    for (const Case& c : cases) {
        mainwndtest::TestMainWnd* wnd = MakeMainWnd();
        for (int version : c.versions) wnd->RequestRebuild(version);
        EXPECT_EQ(wnd->GetConfigVersion(), c.version) << c.name;
        EXPECT_EQ(wnd->IsRebuildRequested(), c.rebuild) << c.name;
        delete wnd;
    }
}

}  // namespace
