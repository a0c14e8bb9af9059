// The plug-in's exports: the ReQuest F.Series link, the ReQuest audio systems and the
// VideoReQuest, and the ReQuest track type.
#include <array>

#include "common/qmoblist.h"
#include "drivers/requestdrv/audiorequest.h"
#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/audiorequestf.h"
#include "drivers/requestdrv/audiosharerequest4.h"
#include "drivers/requestdrv/request4track.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/videorequest.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

struct CTypeRow {
    int category;
    int typeId;
    const char* name;
    const char* addressLabel;
};

constexpr std::array<CTypeRow, 4> kTypes = {{
    {3, CAudioRequest::kType, "ReQuest Fusion,Nitro,Tera", ""},
    {3, CAudioRequestF::kType, "ReQuest F.Series", "Zone ID"},
    {3, CAudioRequest6::kType, "ReQuest F.Series (v.6)", "Zone ID"},
    {18, 18010, "Video ReQuest", ""},
}};

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    for (const CTypeRow& row : kTypes)
        if (row.category == category)
            AppendSystemComponentDef(list, row.typeId, CQMString(row.name), CQMString(row.addressLabel));
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CAudioRequest6::kType) return new (std::nothrow) CAudioRequest6(def);
    if (def->TypeID() == CAudioRequestF::kType) return new (std::nothrow) CAudioRequestF(def);
    if (def->TypeID() == CAudioRequest::kType) return new (std::nothrow) CAudioRequest(def);
    if (def->TypeID() == CVideoRequest::kType) return new (std::nothrow) CVideoRequest(def);
    for (const CTypeRow& row : kTypes)
        if (row.typeId == def->TypeID()) CSystem::Report("requestdrv: component type %d is not served yet", row.typeId);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CRequestInterface::kInterfaceId, CQMString("ReQuest F.Series"), 3, 16);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CRequestInterface::kInterfaceId) return new (std::nothrow) CRequestInterface(def);
    AssertWrap("requestdrv", 60);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList*) {}
QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef*, CAudioSystem*) { return nullptr; }

QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList* list) {
    AppendSystemComponentDef(list, CRequest4Track::kFileType, CQMString("AudioReQuest Share"), CQMString(""));
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int type, QMT_TRACK* track) {
    if (!track || type != CRequest4Track::kFileType) return nullptr;
    return new (std::nothrow) CRequest4Track(*track);
}

QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link) {
    if (kind != CAudioShareRequest4::kKind) return nullptr;
    return new (std::nothrow) CAudioShareRequest4(name, link);
}
