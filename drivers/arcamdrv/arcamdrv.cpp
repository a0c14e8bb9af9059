// The exports of arcamdrv: the AV8 and AVP700 processors, the AVP700's tuner and the DV29 disc
// player. Each device component is its own port, so the plug-in registers no port types.
#include <new>

#include "common/qmoblist.h"
#include "drivers/arcamdrv/arcam.h"
#include "drivers/arcamdrv/arcamAVP700.h"
#include "drivers/arcamdrv/arcamAVP700Tuner.h"
#include "drivers/arcamdrv/arcamDVD.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CRow {
    int category;
    int typeId;
    const char* name;
};

constexpr CRow kRows[] = {
    {10, CARCAM::kType, "ARCAM AV8"},
    {10, CArcamAVP700::kType, "ARCAM AVP700"},
    {11, CArcamAVP700Tuner::kType, "Arcam Internal AM/FM Tuner"},
    {18, CArcamDVD::kType, "Arcam DV29"},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    for (const CRow& row : kRows)
        if (row.category == category) AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(""));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    switch (def ? def->TypeID() : 0) {
        case CARCAM::kType: return new (std::nothrow) CARCAM(def);
        case CArcamAVP700::kType: return new (std::nothrow) CArcamAVP700(def);
        case CArcamAVP700Tuner::kType: return new (std::nothrow) CArcamAVP700Tuner(def);
        case CArcamDVD::kType: return new (std::nothrow) CArcamDVD(def);
        default: return nullptr;
    }
}
