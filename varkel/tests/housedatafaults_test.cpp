// The core's data file under every fault of the disk layer: the old file stays whole until the
// new one is, a failed save is reported, and the next save goes through.
#include <gtest/gtest.h>

#include <filesystem>

#include "corefixture.h"
#include "tests/support/diskfaultrun.h"

namespace {

const char* kHouse = R"({ "links": [ { "name": "Net", "interface": 78, "tcp": { "host": "127.0.0.1" } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Net", "address": 4 } ] })";

TEST_F(CoreTest, SavedDataSurvivesEveryFailingStep) {
    ASSERT_TRUE(Build(kHouse));
    Controller(0)->Zone(1)->SetName("Kitchen");
    ASSERT_EQ(system->SaveData(), 1);
    const std::string before = root.ReadFile("house.dat");
    Controller(0)->Zone(1)->SetName("Patio");
    ASSERT_EQ(system->SaveData(), 1);
    const std::string after = root.ReadFile("house.dat");
    ASSERT_NE(before, after);
    qmtest::DiskFaultRun run(
        [&] {
            root.WriteFile("house.dat", before);
            std::filesystem::remove(root.Path() / "house.dat.new");
        },
        [&] { return system->SaveData() == 1; },
        [&] {
            const std::string now = root.ReadFile("house.dat");
            return now == before ? qmtest::Stored::Old : now == after ? qmtest::Stored::New : qmtest::Stored::Broken;
        });
    run.Run();
    EXPECT_NE(TraceLog().find("the saved data could not be written"), std::string::npos);
}

}  // namespace
