// The plug-in's exports, as the core calls them from the loaded bkdrv.so.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "common/qmoblist.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct Plugin {
    Plugin() : handle(dlopen(QM_BKDRV, RTLD_NOW)) {}
    ~Plugin() {
        if (handle) dlclose(handle);
    }
    template <typename F>
    F* Get(const char* name) {
        return reinterpret_cast<F*>(dlsym(handle, name));
    }
    void* handle;
};

TEST(BKExports, ComponentRowsInterfaceAndCreation) {
    Plugin plugin;
    ASSERT_NE(plugin.handle, nullptr) << dlerror();
    auto* load = plugin.Get<void(int, CQMObList*)>("LoadSystemComponentDefs");
    auto* create = plugin.Get<CSystemComponent*(CSystemComponentDef*)>("CreateSystemComponent");
    auto* interfaces = plugin.Get<void(CQMObList*)>("LoadDeviceInterfaces");
    auto* createInterface = plugin.Get<CDeviceInterface*(CDeviceInterfaceDef*)>("CreateDeviceInterface");
    ASSERT_TRUE(load && create && interfaces && createInterface);
    struct Row {
        int category;
        int type;
        const char* name;
    };
    for (const Row& row : {Row{10, 10002, "B&K CT310,600,610"}, Row{11, 11003, "B&K CT Internal AM/FM Tuner"},
                           Row{13, 13000, "B&K CK1.2 Keypad"}}) {
        CQMObList list;
        load(row.category, &list);
        ASSERT_GE(list.GetCount(), 1) << row.name;
        auto* def = static_cast<CSystemComponentDef*>(list.GetHead());
        EXPECT_EQ(def->TypeID(), row.type);
        EXPECT_EQ(def->TypeName(), row.name);
        std::unique_ptr<CSystemComponent> component(create(def));
        EXPECT_NE(component, nullptr) << row.name;
        while (!list.IsEmpty()) delete static_cast<CSystemComponentDef*>(list.RemoveHead());
    }
    CQMObList none;
    load(12, &none);
    EXPECT_TRUE(none.IsEmpty());
    CQMObList links;
    interfaces(&links);
    ASSERT_EQ(links.GetCount(), 1);
    auto* link = static_cast<CDeviceInterfaceDef*>(links.GetHead());
    EXPECT_EQ(link->InterfaceID(), 11);
    CCallLog::Enable(true);
    CCallLog::Clear();
    CDeviceInterfaceDef other(12, CQMString("other"), 3, 0);
    EXPECT_EQ(createInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(bkdrv, 75)"));
    CCallLog::Enable(false);
    delete static_cast<CDeviceInterfaceDef*>(links.RemoveHead());
}

}  // namespace
