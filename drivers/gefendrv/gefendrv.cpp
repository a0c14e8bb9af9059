// The exports of gefendrv: the Gefen HDMI matrices and the bus interface each is on.
#include <new>

#include "common/qmoblist.h"
#include "drivers/gefendrv/gefeninterface.h"
#include "drivers/gefendrv/gefenmatrix.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kZoneControllers = 10;
constexpr int kInterfaceFamily = 3;
}  // namespace

// The type numbers given here must also stand in the kTypes of the matching interface class, whose
// CanAccept decides which matrices it carries.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category != kZoneControllers) return;
    AppendSystemComponentDef(list, CGEFEN_hdmi4x4::kTypes[0], CQMString("Gefen HDMI CAT5-444"), CQMString(""));
    AppendSystemComponentDef(list, CGEFEN_hdmi4x4::kTypes[1], CQMString("Gefen HDMI 1.3-444"), CQMString(""));
    AppendSystemComponentDef(list, CGEFEN_hdmi8x8::kType, CQMString("Gefen HDMI 1.3-848CP"), CQMString(""));
}

// Both 4x4 types share one class, as they take the same route commands. An unknown type gives null
// without an assertion report, unlike an unknown interface below.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    const int type = def->TypeID();
    if (type == CGEFEN_hdmi4x4::kTypes[0] || type == CGEFEN_hdmi4x4::kTypes[1]) return new (std::nothrow) CGEFEN_hdmi4x4(def);
    if (type == CGEFEN_hdmi8x8::kType) return new (std::nothrow) CGEFEN_hdmi8x8(def);
    return nullptr;
}

// The ids registered here are the ones CreateDeviceInterface compares, so a new interface needs an
// entry in both.
QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    AppendDeviceInterfaceDef(list, CGEFEN_HDMI_4X4interface::kInterfaceId, CQMString("Gefen HDMI 4x4 Matrix"),
                             kInterfaceFamily, 0);
    AppendDeviceInterfaceDef(list, CGEFEN_HDMI_8X8interface::kInterfaceId, CQMString("Gefen HDMI 8x8 Matrix"),
                             kInterfaceFamily, 0);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    // A null definition becomes id 0, which matches neither 62 nor 63, and so ends at the
    // assertion like any unknown id.
    const int id = def ? def->InterfaceID() : 0;
    // A failed allocation returns null from here and does not reach the assertion.
    if (id == CGEFEN_HDMI_4X4interface::kInterfaceId) return new (std::nothrow) CGEFEN_HDMI_4X4interface(def);
    if (id == CGEFEN_HDMI_8X8interface::kInterfaceId) return new (std::nothrow) CGEFEN_HDMI_8X8interface(def);
    AssertWrap(".\\gefendrv", 78);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
