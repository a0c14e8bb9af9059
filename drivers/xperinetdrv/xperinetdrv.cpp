// The plug-in's exports: the Xperinet server and client links, the audio and movie players,
// the share kind and the track type.
#include "common/qmoblist.h"
#include "drivers/xperinetdrv/xperinetaudio.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinetshare.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/system/system.h"

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CXperinetInterface::kServerId, CQMString("Xperinet (Server)"), 3, 8);
    AppendDeviceInterfaceDef(list, CXperinetInterface::kClientId, CQMString("Xperinet (Client)"), 3, 8);
}

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 3)
        AppendSystemComponentDef(list, CXperinetInterface::kAudioType, CQMString("Xperinet"), CQMString("Device ID"));
    else if (category == 18)
        AppendSystemComponentDef(list, CXperinetInterface::kMovieType, CQMString("Xperinet"), CQMString("Device ID"));
}

QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList* list) {
    AppendSystemComponentDef(list, CXperinetTrack::kType, CQMString(u"Xperinet Share"), CQMString(""));
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (!def || (def->InterfaceID() != CXperinetInterface::kServerId && def->InterfaceID() != CXperinetInterface::kClientId))
        return nullptr;
    return new (std::nothrow) CXperinetInterface(def);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CXperinetInterface::kAudioType) return new (std::nothrow) CXperinetAudio(def);
    if (def->TypeID() == CXperinetInterface::kMovieType) return new (std::nothrow) CXperinetDVD(def);
    return nullptr;
}

QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link) {
    if (kind != CXperinetInterface::kShareKind) return nullptr;
    return new (std::nothrow) CAudioShareXperinet(name, dynamic_cast<CXperinetInterface*>(link));
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int type, QMT_TRACK* track) {
    if (type != CXperinetTrack::kType || !track) return nullptr;
    return new (std::nothrow) CXperinetTrack(*track);
}

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList*) {}
QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef*, CAudioSystem*) { return nullptr; }
