// The plug-in's exports: the 7100 and Zhd controllers and the Z-tuner, each its own port.
#include <array>

#include "common/qmoblist.h"
#include "drivers/parasounddrv/parasound7100.h"
#include "drivers/parasounddrv/parasoundz2tuner.h"
#include "drivers/parasounddrv/parasoundzhd.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CTypeRow {
    int typeId;
    int category;
    const char* name;
};

// Each type listed here also needs a case in CreateSystemComponent, or it would be offered but
// creating it would give null. The array size has to be changed along with the rows.
constexpr std::array<CTypeRow, 4> kTypes = {{
    {CParasound7100::kType, 10, "Parasound New Classic 7100"},
    {CParasoundZhd::kType, 10, "Parasound Zhd"},
    {CParasoundZ2Tuner::kType, 11, "Parasound Ztuner v.2 Tuner"},
    {CParasoundZ2Tuner::kXTType, 11, "AMC XT Tuner"},
}};

}  // namespace

// Appends the types of one category: 10 gives the two controllers, 11 the two tuners, and another
// number leaves the list as it was.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CTypeRow& row : kTypes)
        if (row.category == category)
            AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CParasound7100::kType: return new CParasound7100(def);
        case CParasoundZhd::kType: return new CParasoundZhd(def);
        case CParasoundZ2Tuner::kType:
        // Both tuner types share one class, which picks its baud rate by component type.
        case CParasoundZ2Tuner::kXTType: return new CParasoundZ2Tuner(def);
        default: return nullptr;
    }
}
