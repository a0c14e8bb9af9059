// The loader takes a plug-in with the two component exports alone, or with the empty audio
// exports too, and refuses one without a component export, naming it.
#include <gtest/gtest.h>

#include "corefixture.h"
#include "common/qmoblist.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/plugin.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

TEST_F(CoreTest, PlugInsWithoutPortTypesLoadAndOfferComponentsOnly) {
    struct Case {
        const char* path;
        int category;
        int typeId;
    };
    for (const Case& c : {Case{QM_TWO_EXPORTS_PLUGIN, 18, 90101}, Case{QM_AUDIO_EXPORTS_PLUGIN, 10, 90102}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        std::unique_ptr<CPlugIn> plugIn = CPlugIn::Load(c.path, &error);
        ASSERT_NE(plugIn, nullptr) << error;
        CQMObList interfaces;
        plugIn->LoadDeviceInterfaces(&interfaces);
        EXPECT_TRUE(interfaces.IsEmpty());
        CDeviceInterfaceDef def(1, "Any", 3, 0);
        EXPECT_EQ(plugIn->CreateDeviceInterface(&def), nullptr);

        system = std::make_unique<CSystem>();
        ASSERT_TRUE(system->LoadPlugIn(c.path));
        CSystemComponent* component = system->CreateComponent(c.typeId, CQMString("Made"));
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(system->ComponentCategory(component), c.category);
    }
}

TEST_F(CoreTest, PlugInWithoutCreateSystemComponentIsRefusedNamingIt) {
    std::string error;
    EXPECT_EQ(CPlugIn::Load(QM_BROKEN_PLUGIN, &error), nullptr);
    EXPECT_EQ(error, "missing export CreateSystemComponent");
}

}  // namespace
