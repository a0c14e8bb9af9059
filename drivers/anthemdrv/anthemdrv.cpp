// The plug-in's exports: the Statement D2, its internal tuner and the Anthem link.
#include <new>

#include "common/qmoblist.h"
#include "drivers/anthemdrv/anthemd2.h"
#include "drivers/anthemdrv/anthemi.h"
#include "drivers/anthemdrv/anthemtuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_RECEIVER_AND_TUNER(CAnthemD2, "Anthem Statement D2", CAnthemTuner, "Anthem Statement D2 Internal AM/FM Tuner")

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (list) AppendDeviceInterfaceDef(list, CAnthemInterface::kInterfaceID, CQMString("Anthem"), 3, 0);
}

// A null or foreign definition asserts and gives null. A failed allocation gives null too, because
// the nothrow form keeps that exception from crossing the plug-in boundary, so a caller has to
// check the result.
QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CAnthemInterface::kInterfaceID) return new (std::nothrow) CAnthemInterface(def);
    AssertWrap("anthemdrv", 68);
    return nullptr;
}
