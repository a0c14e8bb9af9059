// The exports of videostormdrv: the Video Storm matrices and digital video switch, and the chain
// interface they share.
#include <new>

#include "common/qmoblist.h"
#include "drivers/videostormdrv/videostorm.h"
#include "drivers/videostormdrv/videostormdvi.h"
#include "drivers/videostormdrv/videostormi.h"
#include "drivers/videostormdrv/videostormmodels.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kZoneControllers = 10;
constexpr int kInterfaceFamily = 3;
}  // namespace

// Lists the matrices in table order, then the digital video switch, which is not in that table.
// Only CMX types get a label for the controller number, since Unit() uses that number for them and
// 0 for a CRM.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kZoneControllers) return;
    int count = 0;
    const videostorm::CModel* models = videostorm::MatrixModels(&count);
    for (int i = 0; i < count; ++i)
        AppendSystemComponentDef(list, models[i].type, CQMString(models[i].name),
                                 CQMString(videostorm::IsCMX(models[i].type) ? "Controller No." : ""));
    AppendSystemComponentDef(list, CVideoStormDVI::kType, CQMString("Video Storm CRM digital video switch"), CQMString(""));
}

// The type id picks the class, so each type listed by LoadSystemComponentDefs needs a branch here.
// A null def, an unknown type and a failed allocation all give null.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CVideoStormDVI::kType) return new (std::nothrow) CVideoStormDVI(def);
    if (videostorm::MatrixModel(def->TypeID())) return new (std::nothrow) CVideoStorm(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list)
        AppendDeviceInterfaceDef(list, CVideoStormInterface::kInterfaceId, CQMString("Video Storm"), kInterfaceFamily, 0);
}

// Answers only for the interface id that LoadDeviceInterfaces registers; for another id, a null
// def or a failed allocation the result is null.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (!def || def->InterfaceID() != CVideoStormInterface::kInterfaceId) return nullptr;
    return new (std::nothrow) CVideoStormInterface(def);
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
