// The plug-in's exports: the remote server, the remotes and the infrared sender through them.
#include <new>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7irtx.h"
#include "drivers/pk7drv/pk7server.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kUnknownInterfaceLine = 74;
// The server's further link numbers (their meaning is the core's).
constexpr int kServerFamily = 23;
constexpr int kServerFlags = 264;
constexpr int kComponentFlags = 1048576;

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    // The sender and the remote are listed under the same name; the family asked for and the type
    // id tell them apart.
    if (category == CPK7Server::kIRFamily) AppendSystemComponentDef(list, CPK7IR_TX::kType, CQMString("KEVA PK7"), CQMString(""), kComponentFlags);
    if (category == CPK7Server::kDeviceFamily)
        AppendSystemComponentDef(list, CPK7Device::kType, CQMString("KEVA PK7"), CQMString(""), kComponentFlags);
}

// The type id listed by LoadSystemComponentDefs picks the class. A null definition, an unknown
// type and a failed allocation all give null, with no exception for lack of memory.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    if (def->TypeID() == CPK7IR_TX::kType) return new (std::nothrow) CPK7IR_TX(def);
    if (def->TypeID() == CPK7Device::kType) return new (std::nothrow) CPK7Device(def);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    if (!list) return;
    auto* def = new (std::nothrow) CDeviceInterfaceDef(CPK7Server::kInterfaceId, CQMString("KEVA PK7 Controller"), kServerFamily, kServerFlags);
    if (!def) return;
    // The server is defined under its own family, and the infrared family is added so that the one
    // interface covers the sender too.
    def->AddFamily(CPK7Server::kIRFamily);
    list->AddTail(def);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    if (def && def->InterfaceID() == CPK7Server::kInterfaceId) return new (std::nothrow) CPK7Server(def);
    // Reached for a null definition as well as for a foreign id. A failed allocation returns null
    // above without this report.
    AssertWrap("pk7drv", kUnknownInterfaceLine);
    return nullptr;
}

QM_PLUGIN_EMPTY_AUDIO_EXPORTS
