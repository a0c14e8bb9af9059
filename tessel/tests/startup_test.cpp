#include <gtest/gtest.h>

#include "common/qmserver.h"
#include "platform/programpath.h"
#include "tessel/screenclass.h"
#include "tessel/systemname.h"
#include "tessel/tesselbuild.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/temproot.h"

namespace {

TEST(ScreenClassTest, BySizeThenByShape) {
    struct Case {
        int width, height, screenClass;
    } cases[] = {{240, 240, 4}, {240, 320, 1}, {320, 240, 3}, {800, 480, 2}, {800, 600, 0},
                 {1024, 768, 0}, {1024, 600, 2}, {1920, 1080, 2}, {1280, 1024, 0}};
    for (const Case& c : cases) EXPECT_EQ(ScreenClass(c.width, c.height), c.screenClass) << c.width << "x" << c.height;
}

class SystemNameTest : public ::testing::Test {
protected:
    void SetUp() override { platform::OverrideProgramPath(u"\\TESSEL.EXE"); }
    void TearDown() override { platform::OverrideProgramPath(u""); }
    std::string Name(const char* commandLine) {
        TakeSystemName(server, CQMString(commandLine));
        return server.SystemName();
    }
    qmtest::TempRoot root;
    CQMServer server{TesselClientBuild(kX86InWallPanel)};
};

TEST_F(SystemNameTest, CommandLineNameKeepsThirtyOneCharacters) {
    root.WriteFile("DEFAULT.TXT", "From File");
    EXPECT_EQ(Name("/NAME:Lakeside House"), "Lakeside House");
    EXPECT_EQ(Name("-x /NAME:0123456789012345678901234567890123456789"), "0123456789012345678901234567890");
    EXPECT_EQ(Name("/NAME:"), "From File");
}

TEST_F(SystemNameTest, DefaultFileGivesItsFirstLine) {
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {{"Lakeside\r\nsecond line\r\n", "Lakeside"}, {"", ""}, {"\nLakeside", ""}};
    for (const Case& c : cases) {
        server.SetSystemName("previous");
        root.WriteFile("DEFAULT.TXT", c.file);
        EXPECT_EQ(ReadDefaultSystemName(server), 1);
        EXPECT_STREQ(server.SystemName(), c.name);
    }
    std::filesystem::remove(root.Path() / "DEFAULT.TXT");
    EXPECT_EQ(ReadDefaultSystemName(server), 0);
}

// This program logs in anonymously only; the challenge login refuses at once and computes nothing.
TEST(ConnectionFeaturesTest, ChallengeLoginFailsAtOnce) {
    qmtest::TempRoot root;
    qmtest::FakeController controller;
    CQMServer server(TesselClientBuild(kX86InWallPanel));
    EXPECT_EQ(server.ConnectLocal(controller.Address(), 3), 0);
    CQMString challenge;
    EXPECT_EQ(server.Connect(challenge, CQMString("secret"), 3, CQMString("user"), nullptr), 0);
    EXPECT_EQ(server.LogIn(CQMString("challenge"), CQMString("secret"), 3, CQMString("user")), 0);
    EXPECT_FALSE(controller.WaitForLink(200));
}

}  // namespace
