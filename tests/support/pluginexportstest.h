#pragma once
#include <gtest/gtest.h>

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

}  // namespace qmtest
