#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/qmoblist.h"
#include "varkel/runtime/calllog.h"
#include "varkel/plugins/plugin.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace qmtest {

// A plug-in loaded on its own, with the call log on, for what it exports: the component types of
// each category and the components it makes of them.
class PluginExportsTest : public testing::Test {
protected:
    explicit PluginExportsTest(const char* plugin) {
        CCallLog::Enable(true);
        CCallLog::Clear();
        std::string error;
        plugIn = CPlugIn::Load(plugin, &error);
        EXPECT_NE(plugIn, nullptr) << error;
    }
    ~PluginExportsTest() override { CCallLog::Enable(false); }

    // The definitions the plug-in appends for the category, in order; they live as long as the test.
    std::vector<CSystemComponentDef*> Defs(int category) {
        CQMObList list;
        plugIn->LoadSystemComponentDefs(category, &list);
        std::vector<CSystemComponentDef*> defs;
        while (!list.IsEmpty()) {
            owned.emplace_back(static_cast<CSystemComponentDef*>(list.RemoveHead()));
            defs.push_back(owned.back().get());
        }
        return defs;
    }
    // The audio services the plug-in lists, in order; they live as long as the test.
    std::vector<CSystemComponentDef*> Services() {
        CQMObList list;
        plugIn->LoadAudioServices(&list);
        std::vector<CSystemComponentDef*> defs;
        while (!list.IsEmpty()) {
            owned.emplace_back(static_cast<CSystemComponentDef*>(list.RemoveHead()));
            defs.push_back(owned.back().get());
        }
        return defs;
    }
    std::vector<int> TypesOf(int category) {
        std::vector<int> types;
        for (CSystemComponentDef* def : Defs(category)) types.push_back(def->TypeID());
        return types;
    }
    // A component of the type, or none; a component keeps its definition, so that lives as long
    // as the test.
    std::unique_ptr<CSystemComponent> Create(int typeId, const char* name = "T") {
        owned.push_back(std::make_unique<CSystemComponentDef>(typeId, name, "", 0, 0));
        return std::unique_ptr<CSystemComponent>(plugIn->CreateSystemComponent(owned.back().get()));
    }

    std::unique_ptr<CPlugIn> plugIn;

private:
    std::vector<std::unique_ptr<CSystemComponentDef>> owned;
};

// The five audio exports of a plug-in that serves no audio, found through symbol: the lists
// empty and nothing made, each called through its own type (a call through another is undefined).
inline void ExpectAudioExportsMakeNothing(const std::function<void*(const char*)>& symbol) {
    for (const char* name : {"LoadAudioServices", "LoadAudioFileTypes"}) {
        auto load = reinterpret_cast<void (*)(CQMObList*)>(symbol(name));
        ASSERT_NE(load, nullptr) << name;
        CQMObList list;
        load(&list);
        EXPECT_TRUE(list.IsEmpty()) << name;
    }
    auto service = reinterpret_cast<CAudioService* (*)(CSystemComponentDef*, CAudioSystem*)>(symbol("CreateAudioService"));
    auto file = reinterpret_cast<CAudioFile* (*)(int, QMT_TRACK*)>(symbol("CreateAudioFile"));
    auto share = reinterpret_cast<CAudioShare* (*)(int, const CQMString&, CDeviceInterface*)>(symbol("CreateAudioShare"));
    ASSERT_TRUE(service && file && share);
    EXPECT_EQ(service(nullptr, nullptr), nullptr);
    EXPECT_EQ(file(0, nullptr), nullptr);
    EXPECT_EQ(share(0, CQMString(""), nullptr), nullptr);
}

// A driver plug-in exports its four functions and the five audio ones, the lists empty and
// nothing made: dlopen'ed as the core opens it.
inline void ExpectDriverExportsOnly(const char* path) {
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent", "LoadDeviceInterfaces", "CreateDeviceInterface"})
        EXPECT_NE(dlsym(plugin, name), nullptr) << name;
    ExpectAudioExportsMakeNothing([plugin](const char* name) { return dlsym(plugin, name); });
    dlclose(plugin);
}

// A driver plug-in that serves no audio exports its four functions and none of the audio ones.
inline void ExpectFourExportsOnly(const char* path) {
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent", "LoadDeviceInterfaces", "CreateDeviceInterface"})
        EXPECT_NE(dlsym(plugin, name), nullptr) << name;
    for (const char* name : {"LoadAudioServices", "CreateAudioService", "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(dlsym(plugin, name), nullptr) << name;
    dlclose(plugin);
}

// A plug-in that serves components alone exports its two component functions and nothing else.
inline void ExpectComponentExportsOnly(const char* path) {
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent"}) EXPECT_NE(dlsym(plugin, name), nullptr) << name;
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices", "CreateAudioService",
                             "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(dlsym(plugin, name), nullptr) << name;
    dlclose(plugin);
}

}  // namespace qmtest
