// The exports of sonydrv: the Sony multi-zone receiver, the two disc changers and the projectors.
// Its components are their own ports, so it registers no port types.
#include <new>

#include "common/qmoblist.h"
#include "drivers/sonydrv/sony400.h"
#include "drivers/sonydrv/sony7000.h"
#include "drivers/sonydrv/sonycav.h"
#include "drivers/sonydrv/sonyvlp.h"
#include "drivers/sonydrv/sonyvw100net.h"
#include "drivers/sonydrv/sonyvw100serial.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct CRow {
    int category;
    int typeId;
    const char* name;
    const char* addressLabel;
};

constexpr CRow kRows[] = {
    {10, CSonyCAV::kType, "Sony CAV-M1000ES", ""},
    {18, CSony400::kType, "Sony DVP-CX777ES", ""},
    {18, CSony7000::kType, "Sony BDP-CX7000ES", "Device ID"},
    {19, 19019, "Sony VLP_VW70", ""},
    {19, 19020, "Sony VLP_VW85", ""},
    {19, 19005, "Sony VPL-VW100 (network)", ""},
    {19, 19006, "Sony VPL-VW100 (RS-232)", ""},
};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    for (const CRow& row : kRows)
        if (row.category == category)
            AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(row.addressLabel));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    switch (def->TypeID()) {
        case CSonyCAV::kType: return new (std::nothrow) CSonyCAV(def);
        case CSony400::kType: return new (std::nothrow) CSony400(def);
        case CSonyVLP::kTypeVW70:
        case CSonyVLP::kTypeVW85: return new (std::nothrow) CSonyVLP(def);
        case CSonyVW100net::kType: return new (std::nothrow) CSonyVW100net(def);
        case CSonyVW100serial::kType: return new (std::nothrow) CSonyVW100serial(def);
        case CSony7000::kType: return new (std::nothrow) CSony7000(def);
        default: return nullptr;
    }
}
