// The plug-in's exports: the component and link types of the Denon receivers and how to make them.
#include <array>

#include "common/qmoblist.h"
#include "drivers/denondrv/denonavr.h"
#include "drivers/denondrv/denonavrinterfacers232.h"
#include "drivers/denondrv/denonavrinterfacetcp.h"
#include "drivers/denondrv/denonavrmodel.h"
#include "drivers/denondrv/denonavrtuner.h"
#include "drivers/denondrv/denondvd.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kReceivers = 10;
constexpr int kTuners = 11;
constexpr int kPlayers = 18;

// The receivers in the order they are offered: the AVP-A1HDCI after the 2011 models, the
// Marantz types last.
constexpr std::array<int, 24> kReceiverOrder = {10007, 10016, 10017, 10018, 10074, 10080, 10095, 10096,
                                                10098, 10107, 10108, 10109, 10135, 10143, 10144, 10139,
                                                10159, 10160, 10161, 10162, 10136, 10137, 10163, 10164};

struct CTypeRow {
    int typeId;
    int category;
    const char* name;
};

// The receivers' internal tuners and the disc players.
constexpr std::array<CTypeRow, 9> kOtherTypes = {{
    {11007, kTuners, "Denon AVR Internal AM/FM Tuner"},
    {11033, kTuners, "Denon AVR-xxxxCI Internal AM/FM Tuner"},
    {11034, kTuners, "Denon AVR Internal XM Tuner"},
    {11058, kTuners, "Denon AVR Internal Sirius Tuner"},
    {11039, kTuners, "Denon AVR Internal HD Tuner"},
    {11066, kTuners, "Marantz SR Internal HD AM/FM Tuner (D-Type)"},
    {11067, kTuners, "Marantz SR Internal Sirius Tuner (D-Type)"},
    {18002, kPlayers, "Denon DVD-3910,5910"},
    {18015, kPlayers, "Denon DVD-1940CI"},
}};

struct CInterfaceRow {
    int interfaceId;
    const char* name;
    int linkFlags;
};

constexpr int kAudioFamily = 3;
constexpr std::array<CInterfaceRow, 4> kInterfaces = {{
    {17, "Denon AVR/AVC (RS-232)", 0},
    {44, "Denon AVR/AVC (Ethernet)", 8},
    {67, "Marantz (D-type)(RS-232)", 0},
    {68, "Marantz (D-type)(Ethernet)", 8},
}};

void AppendComponent(CQMObList* list, int typeId, const char* name) {
    AppendSystemComponentDef(list, typeId, CQMString(name), CQMString(""));
}

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (!list) return;
    if (category == kReceivers) {
        for (int typeId : kReceiverOrder) AppendComponent(list, typeId, denon::FindReceiverModel(typeId)->name);
    }
    for (const CTypeRow& row : kOtherTypes)
        if (row.category == category) AppendComponent(list, row.typeId, row.name);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (denon::FindReceiverModel(def->TypeID())) return new CDenonAVR(def);
    for (const CTypeRow& row : kOtherTypes) {
        if (row.typeId != def->TypeID()) continue;
        if (row.category == kTuners) return new CDenonAVRTuner(def);
        return new CDenon5900(def);
    }
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    for (const CInterfaceRow& row : kInterfaces)
        AppendDeviceInterfaceDef(list, row.interfaceId, CQMString(row.name), kAudioFamily, row.linkFlags);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    switch (def ? def->InterfaceID() : 0) {
        case 17:
        case 67:
            return new CDenonAVRInterfaceRS232(def);
        case 44:
        case 68:
            return new CDenonAVRInterfaceTCP(def);
        default:
            AssertWrap("denondrv", 88);
            return nullptr;
    }
}
