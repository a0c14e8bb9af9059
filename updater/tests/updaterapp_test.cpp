#include "updater/updaterapp.h"

#include <gtest/gtest.h>

#include "platform/registrykey.h"
#include "tessel/registrytext.h"
#include "tests/support/temproot.h"

namespace {

// Without its NAND image the driver does not load, and the program ends before its dialog with
// the driver's key written.
TEST(UpdaterApp, WritesTheDriverKeyAndEndsWhenTheDriverDoesNotLoad) {
    qmtest::TempRoot root;
    EXPECT_EQ(UpdaterMain(platform::DisplayBackEnd::Headless), 0);
    const auto key = platform::RegistryKey::OpenForReading(u"Drivers\\BuiltIn\\FMDWrapper");
    ASSERT_TRUE(key);
    std::u16string text;
    ASSERT_TRUE(ReadRegistryText(*key, u"Dll", text));
    EXPECT_EQ(text, u"cm_x300_fmd.dll");
    ASSERT_TRUE(ReadRegistryText(*key, u"Prefix", text));
    EXPECT_EQ(text, u"FMD");
    for (const auto& [name, number] : {std::pair{u"Order", 7u}, std::pair{u"Flags", 0u}}) {
        platform::RegistryValue value;
        ASSERT_TRUE(key->QueryValue(name, value));
        EXPECT_EQ(value.type, platform::RegistryType::DWord);
        ASSERT_EQ(value.data.size(), 4u);
        EXPECT_EQ(value.data[0], number);
    }
}

}  // namespace
