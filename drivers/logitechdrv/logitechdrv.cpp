// The plug-in's exports: the network music players (category 3) and the network music service's
// three audio services.
#include <new>

#include "drivers/logitechdrv/slimp3.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezenetwork.h"
#include "varkel/plugins/pluginexports.h"

namespace {

constexpr int kPlayers = 3;

struct Registration {
    int id;
    const char* name;
    const char* label;
};

constexpr Registration kPlayerTypes[] = {{CSliMP3::kType, "Slim Devices SliMP3", ""},
                                         {5008, "ROKU M1000 SoundBridge", ""},
                                         {5009, "Slim Devices Squeezebox", ""},
                                         {5010, "Slim Devices Squeezebox 2/3", ""},
                                         {5023, "Logitech Squeezebox Touch", ""}};

// The network music service's id, name and short name.
constexpr Registration kServices[] = {{1000, "Rhapsody (SqueezeNet)", "Rhapsody"},
                                      {1001, "Pandora (SqueezeNet)", "Pandora"},
                                      {1002, "MP3Tunes (SqueezeNet)", "MP3Tunes"}};

template <std::size_t N>
bool Lists(const Registration (&table)[N], int id) {
    for (const Registration& entry : table)
        if (entry.id == id) return true;
    return false;
}

// A definition that could not be made still takes its place in the list.
template <std::size_t N>
void Append(CQMObList* list, const Registration (&table)[N]) {
    for (const Registration& entry : table)
        list->AddTail(new (std::nothrow) CSystemComponentDef(entry.id, CQMString(entry.name), CQMString(entry.label), 0, 0));
}

}  // namespace

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (list && category == kPlayers) Append(list, kPlayerTypes);
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    if (!def) return nullptr;
    switch (def->TypeID()) {
        case CSliMP3::kType: return new (std::nothrow) CSliMP3(def);
        case 5008:
        case 5009:
        case CSqueezeBox::kGraphicType: return new (std::nothrow) CSqueezeBox(def);
        case CSqueezeBox::kTouchType: return new (std::nothrow) CSqueezeBoxTouch(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList* list) {
    if (list) Append(list, kServices);
}

QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* player) {
    if (!def || !Lists(kServices, def->TypeID())) return nullptr;
    return new (std::nothrow) CSqueezeNetwork(def->TypeID(), player);
}
