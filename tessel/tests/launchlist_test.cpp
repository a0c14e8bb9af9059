#include "tessel/launchlist.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/programpath.h"
#include "platform/registrystore.h"
#include "tessel/tesselstate.h"
#include "tests/support/temproot.h"

namespace {

platform::RegistryValue Text(std::u16string text) {
    platform::RegistryValue value{platform::RegistryType::String, {}};
    value.data.resize((text.size() + 1) * 2);
    std::memcpy(value.data.data(), text.c_str(), value.data.size());
    return value;
}

class LaunchListTest : public ::testing::Test {
protected:
    void SetUp() override { platform::OverrideProgramPath(u"\\Windows\\tessel.exe"); }
    void TearDown() override { platform::OverrideProgramPath(u""); }

    void Set(std::u16string name, std::u16string text) {
        ASSERT_TRUE(platform::RegistryKey::OpenForWriting(u"Init")->SetValue(name, Text(std::move(text))));
    }
    const platform::RegistryValue* Get(std::u16string_view name) {
        m_file = platform::LoadRegistry();
        return m_file.Find(u"Init", name);
    }

    qmtest::TempRoot root;
    TesselState state;
    platform::RegistryFile m_file;
};

TEST_F(LaunchListTest, FirstFreeSlotDependsOnDeviceAndGwes) {
    Set(u"Launch20", u"device.exe");
    Set(u"Launch30", u"gwes.exe");
    const int flushes = platform::RegistryFlushCount();
    AddToLaunchList(state);
    ASSERT_TRUE(Get(u"Launch40"));
    EXPECT_EQ(Get(u"Launch40")->data, Text(u"\\Windows\\tessel.exe").data);
    ASSERT_TRUE(Get(u"Depend40"));
    EXPECT_EQ(Get(u"Depend40")->data, (std::vector<std::uint8_t>{20, 0, 30, 0}));
    EXPECT_EQ(platform::RegistryFlushCount(), flushes + 1);
}

TEST_F(LaunchListTest, OwnSlotIsRewrittenAndFlushedOnlyWhenThePathChanged) {
    struct Case {
        std::u16string stored;
        int flushes;
    } cases[] = {{u"\\Windows\\tessel.exe", 0}, {u"\\Storage\\TESSEL.EXE", 1}};
    for (const Case& c : cases) {
        TesselState fresh;
        Set(u"Launch20", u"\\windows\\device.exe");
        Set(u"Launch30", u"\\windows\\shell.exe");
        Set(u"Launch40", u"\\windows\\gwes.exe");
        Set(u"Launch50", c.stored);
        const int flushes = platform::RegistryFlushCount();
        AddToLaunchList(fresh);
        EXPECT_EQ(Get(u"Launch50")->data, Text(u"\\Windows\\tessel.exe").data);
        EXPECT_EQ(Get(u"Depend50")->data, (std::vector<std::uint8_t>{20, 0, 40, 0}));
        EXPECT_EQ(Get(u"Launch60"), nullptr);
        EXPECT_EQ(platform::RegistryFlushCount(), flushes + c.flushes);
    }
}

TEST_F(LaunchListTest, WorksOncePerRun) {
    Set(u"Launch20", u"device.exe");
    AddToLaunchList(state);
    ASSERT_TRUE(Get(u"Launch30"));
    Set(u"Launch30", u"other.exe");
    AddToLaunchList(state);
    EXPECT_EQ(Get(u"Launch30")->data, Text(u"other.exe").data);
    EXPECT_EQ(Get(u"Launch40"), nullptr);
}

TEST_F(LaunchListTest, NoStartUpListNoEntry) {
    AddToLaunchList(state);
    EXPECT_FALSE(platform::LoadRegistry().HasKey(u"Init"));
}

}  // namespace
