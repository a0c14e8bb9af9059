// The plug-in's exports as the core calls them, and what a camera keeps with the house: its MAC,
// how far its set-up went and its capability word, by the version of the saved data.
#include <gtest/gtest.h>

#include <memory>

#include "common/memoryfile.h"
#include "drivers/panacamdrv/panacamera.h"
#include "drivers/panacamdrv/panacamtypes.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/system/system.h"

namespace {

class PanaCamExports : public qmtest::PluginExportsTest {
protected:
    PanaCamExports() : PluginExportsTest(QM_PANACAMDRV_PLUGIN) {}
};

TEST_F(PanaCamExports, ThirtyEightModelsInOrderEachMadeAsTheGenericCamera) {
    qmtest::ExpectFourExportsOnly(QM_PANACAMDRV_PLUGIN);
    ASSERT_NE(plugIn, nullptr);
    EXPECT_TRUE(Defs(7).empty());
    const std::vector<CSystemComponentDef*> defs = Defs(8);
    ASSERT_EQ(defs.size(), 38u);
    for (CSystemComponentDef* def : defs) {
        EXPECT_EQ(def->AddressLabel(), CQMString(""));
        EXPECT_EQ(def->Setting1(), def->TypeID() == 8060 ? 0 : 0x100000) << def->TypeID();
        EXPECT_EQ(def->Setting2(), 0);
        std::unique_ptr<CSystemComponent> component(plugIn->CreateSystemComponent(def));
        auto* camera = dynamic_cast<CPanaCamera*>(component.get());
        ASSERT_NE(camera, nullptr) << def->TypeID();
        EXPECT_EQ(camera->ComponentType(), 8060);
        EXPECT_EQ(camera->CameraFlags(), PanaCapabilityWord(def->TypeID()) | 0x2001);
    }
    EXPECT_EQ(defs.front()->TypeID(), 8001);
    EXPECT_EQ(defs[10]->TypeID(), 8016);
    EXPECT_EQ(defs[10]->TypeName(), CQMString("Panasonic BB-HCM381A"));
    EXPECT_EQ(defs.back()->TypeName(), CQMString("Panasonic Series"));
    std::unique_ptr<CSystemComponent> made = Create(8016);
    auto* camera = dynamic_cast<CPanaCamera*>(made.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CameraFlags(), 0x318B);
    EXPECT_EQ(camera->UserName(), "Administrator");
    EXPECT_EQ(camera->Password(), "quenlorb");
    EXPECT_EQ(camera->ConnectionType(), 2);
    // The unlisted model is made all the same; others are not.
    std::unique_ptr<CSystemComponent> unlisted = Create(8023);
    ASSERT_NE(dynamic_cast<CPanaCamera*>(unlisted.get()), nullptr);
    EXPECT_EQ(unlisted->ComponentType(), 8060);
    EXPECT_EQ(dynamic_cast<CPanaCamera*>(unlisted.get())->CameraFlags(), 0x2001);
    EXPECT_EQ(Create(8033), nullptr);
    EXPECT_EQ(plugIn->CreateDeviceInterface(nullptr), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(panacamdrv, 59)"));
}

// The camera's saved data, written at one version and read back at another.
class PanaCamData : public testing::Test {
protected:
    static constexpr int kNow = CSystem::kDataVersion;
    PanaCamData() : bl(8025, CQMString("Panasonic BL-C1A"), CQMString(""), 0x100000, 0) {}
    std::unique_ptr<CPanaCamera> WrittenAndRead(int version, int capability) {
        CPanaCamera saved(&bl);
        saved.SetSetting("user", "owner");
        saved.SetSetting("password", "s3cret");
        saved.SetCameraFlags(capability);
        CMemoryFile file;
        EXPECT_EQ(saved.WriteData(&file, version), 1);
        auto read = std::make_unique<CPanaCamera>(&bl);
        EXPECT_EQ(read->ReadData(&file, version), 1) << version;
        // Nothing of what was written is left over.
        std::uint8_t more = 0;
        EXPECT_EQ(file.ReadByte(more), 0) << version;
        return read;
    }
    CSystemComponentDef bl;
};

TEST_F(PanaCamData, TheLoginTheStateAndTheCapabilityWordFollowTheVersion) {
    struct Case {
        int version;
        const char* user;
        int state;
        int flags;
    };
    // The MAC and state came with version 186, the capability word after 342; the login older
    // than 149 is the factory one.
    for (const Case& c : {Case{148, "Administrator", 2, 0x3001}, Case{149, "owner", 2, 0x3001}, Case{185, "owner", 2, 0x3001},
                          Case{186, "owner", 0, 0x3001}, Case{342, "owner", 0, 0x3001}, Case{343, "owner", 0, 0x2009},
                          Case{kNow, "owner", 0, 0x2009}}) {
        SCOPED_TRACE(c.version);
        // Older files hold only what their version wrote: the reader must stop where they end.
        CPanaCamera saved(&bl);
        saved.SetSetting("user", "owner");
        saved.SetCameraFlags(0x0008);
        CMemoryFile file;
        ASSERT_EQ(saved.CVideoSystem::WriteData(&file, c.version), 1);
        ASSERT_EQ(saved.WriteNetData(&file, c.version), 1);
        if (c.version >= 186) {
            const std::uint8_t mac[6] = {0, 0x80, 0x45, 1, 2, 3};
            file.WriteBytes(mac, 6);
            file.WriteInt(0);
        }
        if (c.version > 342) file.WriteInt(0x0008);
        CPanaCamera read(&bl);
        ASSERT_EQ(read.ReadData(&file, c.version), 1);
        std::uint8_t more = 0;
        EXPECT_EQ(file.ReadByte(more), 0);
        EXPECT_EQ(read.UserName(), c.user);
        EXPECT_EQ(read.ConfigState(), c.state);
        EXPECT_EQ(read.CameraFlags(), c.flags);
        EXPECT_EQ(read.CameraMAC()[1], c.version >= 186 ? 0x80 : 0);
    }
}

TEST_F(PanaCamData, TheCurrentFormatKeepsEverything) {
    const std::unique_ptr<CPanaCamera> read = WrittenAndRead(kNow, 0x1009);
    EXPECT_EQ(read->UserName(), "owner");
    EXPECT_EQ(read->Password(), "s3cret");
    EXPECT_EQ(read->CameraFlags(), 0x3009);
    EXPECT_EQ(read->ConfigState(), CPanaCamera::kPushAddress);
    // A file that ends early is refused.
    CPanaCamera saved(&bl);
    CMemoryFile file;
    ASSERT_EQ(saved.WriteData(&file, kNow), 1);
    CMemoryFile cut;
    cut.WriteBytes(file.GetData(), file.GetLength() - 2);
    CPanaCamera read2(&bl);
    EXPECT_EQ(read2.ReadData(&cut, kNow), 0);
}

}  // namespace
