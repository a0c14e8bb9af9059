#pragma once
#include <new>

#include "common/qmoblist.h"
#include "common/qmstring.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/systemcomponentdef.h"

class CAudioFile;
class CAudioService;
class CAudioShare;
class CAudioSystem;
class CSystemComponent;
class CDeviceInterface;
struct QMT_TRACK;

// The functions driver plug-ins export by these undecorated names. The core finds them with the
// loader; a plug-in defines them with QM_PLUGIN_EXPORT. The two component exports are required;
// a plug-in without port types leaves out the two interface exports, one without audio services,
// file types or shares the five audio exports (or defines them empty).
#define QM_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
// Appends a new CSystemComponentDef for each component type served in the category.
void LoadSystemComponentDefs(int category, CQMObList* list);
// A new component for the definition's type id, or null.
CSystemComponent* CreateSystemComponent(CSystemComponentDef* def);
// Appends a new CDeviceInterfaceDef for each link type served.
void LoadDeviceInterfaces(CQMObList* list);
// A new link object for the definition's interface id, or null.
CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def);
// Appends a CSystemComponentDef for each audio service offered.
void LoadAudioServices(CQMObList* list);
// A new service for the definition, bound to the audio system (which may be null), or null.
CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* system);
// Appends a CSystemComponentDef for each track file type served; its type id is the type's bit.
void LoadAudioFileTypes(CQMObList* list);
// The playable file of a track of a type the plug-in registered (the type given), or null.
CAudioFile* CreateAudioFile(int type, QMT_TRACK* track);
// A new share of the kind, with its name and link (null: none, as when the core makes it again
// from its saved data), or null for a kind the plug-in does not serve.
CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link);
}

// The plug-in frame's registration of one component type: a new definition (type id, name,
// address label, flag) at the tail of the core's list, which owns it from then on. Nothing is
// appended when none could be made.
inline void AppendSystemComponentDef(CQMObList* list, int typeId, CQMString name, CQMString addressLabel, int flag = 0) {
    if (!list) return;
    if (auto* def = new (std::nothrow) CSystemComponentDef(typeId, name, addressLabel, flag, 0)) list->AddTail(def);
}
// The same for one link type (interface id, name, base family, link flags).
inline void AppendDeviceInterfaceDef(CQMObList* list, int interfaceId, CQMString name, int family, int linkFlags) {
    if (!list) return;
    if (auto* def = new (std::nothrow) CDeviceInterfaceDef(interfaceId, name, family, linkFlags)) list->AddTail(def);
}
// The exports of a plug-in whose components are their own ports: no link types, and a request
// for one is reported (source and line of the plug-in's own report).
#define QM_PLUGIN_NO_DEVICE_INTERFACES(source, line)                        \
    QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList*) {}               \
    QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef*) { \
        AssertWrap(source, line);                                           \
        return nullptr;                                                     \
    }

// The audio-service, file-type and share exports of a plug-in that serves none.
#define QM_PLUGIN_EMPTY_AUDIO_EXPORTS                                                                          \
    QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList*) {}                                                     \
    QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef*, CAudioSystem*) { return nullptr; } \
    QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList*) {}                                                    \
    QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int, QMT_TRACK*) { return nullptr; }                          \
    QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int, const CQMString&, CDeviceInterface*) { return nullptr; }

// The two component exports of a plug-in that serves one receiver (category 10), which is its own
// port, and the receiver's internal tuner (category 11): Receiver::kType and Receiver::kTunerType
// name their types.
#define QM_PLUGIN_RECEIVER_AND_TUNER(Receiver, receiverName, Tuner, tunerName)                      \
    QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {                  \
        if (!list) return;                                                                         \
        if (category == 10)                                                                        \
            AppendSystemComponentDef(list, Receiver::kType, CQMString(receiverName), CQMString(""));        \
        if (category == 11)                                                                        \
            AppendSystemComponentDef(list, Receiver::kTunerType, CQMString(tunerName), CQMString(""));      \
    }                                                                                              \
    QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {          \
        if (!def) return nullptr;                                                                  \
        if (def->TypeID() == Receiver::kType) return new Receiver(def);                            \
        if (def->TypeID() == Receiver::kTunerType) return new Tuner(def);                          \
        return nullptr;                                                                            \
    }
