// The plug-in's exports: the Marantz receivers, tuners and disc players, the Marantz link, and
// how to make them.
#include <array>

#include "common/qmoblist.h"
#include "drivers/marantzdrv/marantzdvd.h"
#include "drivers/marantzdrv/marantzi.h"
#include "drivers/marantzdrv/marantzsr.h"
#include "drivers/marantzdrv/marantzsrtuner.h"
#include "drivers/marantzdrv/marantzsttuner.h"
#include "drivers/marantzdrv/marantzsrmodel.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kReceivers = 10;
constexpr int kInterfaceId = 19;
constexpr int kAudioFamily = 3;

enum class Kind { kSRTuner, kSTTuner, kDVD };

struct CTypeRow {
    int typeId;
    int category;
    const char* name;
    Kind kind;
};

// The tuners and disc players, after the receivers.
constexpr std::array<CTypeRow, 8> kOtherTypes = {{
    {11009, 11, "Marantz SR Internal AM/FM Tuner", Kind::kSRTuner},
    {11065, 11, "Marantz SR Internal HD AM/FM Tuner", Kind::kSRTuner},
    {11060, 11, "Marantz SR Internal XM Tuner", Kind::kSRTuner},
    {11061, 11, "Marantz SR Internal Sirius Tuner", Kind::kSRTuner},
    {11024, 11, "Marantz ST7001 AM/FM Tuner", Kind::kSTTuner},
    {11025, 11, "Marantz ST7001 XM Tuner", Kind::kSTTuner},
    {18005, 18, "Marantz DV7600,9500", Kind::kDVD},
    {18013, 18, "Marantz DV4001,DV6001,DV7001", Kind::kDVD},
}};

void AppendComponent(CQMObList* list, int typeId, const char* name) {
    AppendSystemComponentDef(list, typeId, CQMString(name), CQMString(""));
}

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    if (category == kReceivers)
        for (const marantz::CSRModel& model : marantz::SRModels()) AppendComponent(list, model.typeId, model.displayName);
    for (const CTypeRow& row : kOtherTypes)
        if (row.category == category) AppendComponent(list, row.typeId, row.name);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    for (const marantz::CSRModel& model : marantz::SRModels())
        if (model.typeId == def->TypeID()) return new CMarantzSR(def);
    for (const CTypeRow& row : kOtherTypes) {
        if (row.typeId != def->TypeID()) continue;
        switch (row.kind) {
            case Kind::kSRTuner: return new CMarantzSRTuner(def);
            case Kind::kSTTuner: return new CMarantzSTTuner(def);
            case Kind::kDVD: return new CMarantzDVD(def);
        }
    }
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list) AppendDeviceInterfaceDef(list, kInterfaceId, CQMString("Marantz"), kAudioFamily, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    return def && def->InterfaceID() == kInterfaceId ? new CMarantzInterface(def) : nullptr;
}
