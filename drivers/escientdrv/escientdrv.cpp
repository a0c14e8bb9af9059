// The plug-in's exports: the Fireball music servers (category 3), the movie server (category 18)
// and the radio service that plays through a music server.
#include <new>

#include "drivers/escientdrv/escientdvd.h"
#include "drivers/escientdrv/escientmp3.h"
#include "drivers/escientdrv/escientradio.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kAudioSystems = 3;
constexpr int kDiscPlayers = 18;

}  // namespace

// Each type listed here needs its branch in CreateSystemComponent, or a component chosen from the
// list cannot be created. Other categories add nothing.
QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == kAudioSystems) {
        AppendSystemComponentDef(list, CEscientMP3::kE120, CQMString("Escient Fireball E-120"), CQMString("Device ID"));
        AppendSystemComponentDef(list, CEscientMP3::kFP1, CQMString("Escient Fireball FP1"), CQMString("Device ID"));
    } else if (category == kDiscPlayers) {
        AppendSystemComponentDef(list, CEscientDVD::kType, CQMString("Escient Fireball DVDM-100"), CQMString(""));
    }
}

// Null means a missing definition, an unknown type or no memory for the object, as nothrow turns a
// failed allocation into null.
QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    const int id = def->TypeID();
    if (id == CEscientMP3::kE120 || id == CEscientMP3::kFP1) return new (std::nothrow) CEscientMP3(def);
    if (id == CEscientDVD::kType) return new (std::nothrow) CEscientDVD(def);
    return nullptr;
}

// The definition carries CEscientMP3::kRadioService, while CreateAudioService compares with
// CEscientRadio::kServiceId, so the two constants have to stay equal.
QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList* list) {
    if (list) list->AddTail(new CSystemComponentDef(CEscientMP3::kRadioService, CQMString("Escient Radio"), CQMString(""), 0, 0));
}

// The new service is handed the audio system it is to play through; a definition with another ID
// gives null.
QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* system) {
    if (def && def->TypeID() == CEscientRadio::kServiceId) return new (std::nothrow) CEscientRadio(system);
    return nullptr;
}

QM_PLUGIN_NO_DEVICE_INTERFACES("escientdrv", 60)
QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList*) {}
// The plug-in has no audio files or shares of its own, so both factories answer null whatever they
// are asked.
QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int, QMT_TRACK*) { return nullptr; }
QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int, const CQMString&, CDeviceInterface*) { return nullptr; }
