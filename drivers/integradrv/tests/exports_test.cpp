// The plug-in's type tables and what it creates for them, through the core's loader.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/plugin.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// Loads the plug-in through the base fixture and checks which type ids it lists in a category,
// which class it creates for an id, and which links it offers. Classes are compared by run-time
// name, so the test needs none of the driver's own headers. For an id the plug-in does not create,
// the result must be a null pointer, which ClassOf turns into an empty string.
class IntegraExports : public qmtest::PluginExportsTest {
protected:
    IntegraExports() : PluginExportsTest(QM_INTEGRADRV) {}

    // The class the plug-in creates for a type, by its run-time name; empty for none.
    std::string ClassOf(int typeId) {
        // The definition is declared before the component, so it is destroyed after the component
        // made from it.
        CSystemComponentDef def(typeId, CQMString("t"), CQMString(""), 0, 0);
        std::unique_ptr<CSystemComponent> component(plugIn->CreateSystemComponent(&def));
        if (!component) return {};
        // typeid gives the dynamic type only when applied to a polymorphic object, not to a
        // pointer to it.
        const CSystemComponent& made = *component;
        int status = 0;
        // Given a null buffer, the demangler allocates the text with malloc, so it is copied into
        // result and then released with free. If demangling fails, name is null and the result is
        // empty.
        char* name = abi::__cxa_demangle(typeid(made).name(), nullptr, nullptr, &status);
        std::string result = name ? name : "";
        std::free(name);
        return result;
    }

};

TEST_F(IntegraExports, CategoriesListTheirTypesInTableOrder) {
    const std::vector<int> receivers = {10003, 10031, 10090, 10091, 10092, 10093, 10094, 10131, 10132, 10133,
                                        10134, 10154, 10155, 10156, 10157, 10158, 10165, 10166, 10167, 10168};
    EXPECT_EQ(TypesOf(10), receivers);
    // The order is part of the check: 11052 stands before 11018, so a sorted table would fail
    // here.
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11004, 11052, 11018, 11051, 11049, 11050, 11054}));
    EXPECT_EQ(TypesOf(16), std::vector<int>{16100});
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18001, 18007, 18008}));
    EXPECT_TRUE(TypesOf(13).empty());
    for (int category : {10, 11, 16, 18})
        for (CSystemComponentDef* def : Defs(category)) EXPECT_TRUE(def->AddressLabel().IsEmpty()) << def->TypeID();
}

TEST_F(IntegraExports, EachTypeGetsItsClass) {
    const std::pair<int, const char*> cases[] = {
        {10003, "CIntegra"},        {10168, "CIntegra"},        {11004, "CIntegraTuner"},
        {11052, "CIntegraTuner"},   {11018, "CIntegraXM"},      {11051, "CIntegraXM"},
        {11049, "CIntegra37Tuner"}, {11050, "CIntegra37Tuner"}, {11054, "CIntegra37Tuner"},
        {16100, "CIntegraOutput"},  {18001, "CIntegraDPC75"},   {18007, "CIntegraDVDs"},
        {18008, "CIntegraDVDs"}};
    for (const auto& [type, name] : cases) EXPECT_EQ(ClassOf(type), name) << type;
    // These ids lie beside or between valid ones, such as 10164 just below 10165, so accepting
    // whole ranges instead of exact ids would fail here.
    for (int type : {10004, 10095, 10135, 10159, 10164, 11005, 18002}) EXPECT_EQ(ClassOf(type), "") << type;
}

TEST_F(IntegraExports, LinksAreTheSerialAndTheEthernetOne) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 2);
    // Each definition taken off the list is owned by its unique_ptr from here on, and the order of
    // the two calls expects serial first, network second.
    std::unique_ptr<CDeviceInterfaceDef> serial(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    std::unique_ptr<CDeviceInterfaceDef> network(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(serial->InterfaceID(), 12);
    EXPECT_EQ(serial->DisplayName(), "Integra RI System (RS-232)");
    EXPECT_EQ(network->InterfaceID(), 52);
    EXPECT_EQ(network->DisplayName(), "Integra RI System (Ethernet)");
    EXPECT_EQ(network->Family(), 3);
    EXPECT_EQ(network->LinkFlags(), 0);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(network.get()));
    EXPECT_NE(link, nullptr);

    // Id 14 is neither 12 nor 52, so no link is created and the assert is logged.
    CDeviceInterfaceDef other(14, CQMString("other"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(integradrv, 77)"));
}

}  // namespace
