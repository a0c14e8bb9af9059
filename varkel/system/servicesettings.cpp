/*
 * Saves and restores the string settings of attached services as one sequential record. Services
 * are recognised by player name and id, not by position, so the house may list them in another
 * order at the next start. The two functions must handle the fields in the same order.
 */
#include "varkel/system/servicesettings.h"

#include <cstdint>

#include "common/qmfile.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"

namespace {

// More than any house attaches, or a service has: damage, not a list to read on.
constexpr std::int32_t kMaxServices = 1024;
// Applies to each service on its own, while kMaxServices bounds the whole record.
constexpr std::int32_t kMaxSettings = 64;

CQMString PlayerName(const CAudioService& service) {
    return service.AudioSystem() ? service.AudioSystem()->Name() : CQMString("");
}

CAudioService* Attached(const std::vector<CAudioService*>& services, const CQMString& player, std::int32_t id) {
    // The id alone is not enough, since the same service may be attached to several players.
    for (CAudioService* service : services)
        if (service->ID() == id && PlayerName(*service) == player) return service;
    return nullptr;
}

}  // namespace

bool WriteServiceSettings(CQMFile& file, const std::vector<CAudioService*>& services) {
    if (!file.WriteInt(static_cast<std::int32_t>(services.size()))) return false;
    for (const CAudioService* service : services) {
        // Collected first because the number of pairs is written before them: of three settings
        // with one empty, the count is 2.
        std::vector<const CStringConfig*> kept;
        for (int i = 0; i < service->NStringConfigs(); ++i)
            if (!service->StringConfig(i)->Value().IsEmpty()) kept.push_back(service->StringConfig(i));
        if (!file.WriteString(PlayerName(*service)) || !file.WriteInt(service->ID()) ||
            !file.WriteInt(static_cast<std::int32_t>(kept.size())))
            return false;
        for (const CStringConfig* config : kept)
            if (!file.WriteString(config->Name()) || !file.WriteString(config->Value())) return false;
    }
    return true;
}

bool RestoreServiceSettings(CQMFile& file, const std::vector<CAudioService*>& services) {
    std::int32_t count = 0;
    if (!file.ReadInt(count) || count < 0 || count > kMaxServices) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        CQMString player;
        std::int32_t id = 0, settings = 0;
        if (!file.ReadString(player) || !file.ReadInt(id) || !file.ReadInt(settings) || settings < 0 ||
            settings > kMaxSettings)
            return false;
        // A service the house no longer attaches is left out with its settings.
        CAudioService* service = Attached(services, player, id);
        for (std::int32_t j = 0; j < settings; ++j) {
            CQMString name, value;
            if (!file.ReadString(name) || !file.ReadString(value)) return false;
            // The pair has been read by now even though nobody takes it; skipping the reads would
            // leave the next service's header in the wrong place.
            if (!service) continue;
            for (int k = 0; k < service->NStringConfigs(); ++k) {
                CStringConfig* config = service->StringConfig(k);
                // The test for an empty value also means that, of two saved pairs with one name,
                // the first is kept.
                if (config->Name() == name && config->Value().IsEmpty()) config->SetValue(value);
            }
        }
    }
    return true;
}
