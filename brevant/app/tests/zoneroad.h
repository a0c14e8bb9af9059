#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brevant/pages/media/kit/auddata.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/pngread.h"
#include "tests/support/zonelist.h"

namespace roadtest {

// The level lists a volume control of the panel receives.
class LevelWatcher : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        std::int32_t object = 0, count = 0, key = 0, value = 0;
        if (record->MessageID() == 4120 && record->GetInt(&object) && record->GetInt(&count) && count > 0 &&
            record->GetInt(&key) && record->GetInt(&value) && key == 0)
            level = value;
    }
    std::optional<int> level;
};

// The watcher becomes a volume control of the zone on the panel's connection: it asks for the
// zone's levels (4119), which come as it is told them.
inline void WatchLevels(CQMServer& panel, LevelWatcher& watcher, int zoneId) {
    panel.AddSink(&watcher);
    CQMMSG ask(watcher.ID(), 4119);
    ask.PutInt(zoneId);
    panel.Send(&ask);
}

// The volume control's level set on the zone (4121).
inline CQMMSG SetLevel(const LevelWatcher& watcher, int zoneId, int level) {
    CQMMSG set(watcher.ID(), 4121);
    for (std::int32_t value : {zoneId, 0, level}) set.PutInt(value);
    return set;
}

// The first zone of the media tab's list, asked on the panel's connection: its id and name.
inline std::optional<std::pair<int, CQMString>> FirstZone() {
    CQMQuery query;
    CQMMSG request(0, 4070), *reply = nullptr;
    if (query.Ask(&reply, &request) != 1) return std::nullopt;
    std::int32_t skipped = 0, id = 0;
    for (int i = 0; i < 6; ++i) reply->GetInt(&skipped);  // four tab values, the group's kind and id
    reply->GetString();
    for (int i = 0; i < 3; ++i) reply->GetInt(&skipped);  // group flags, zone count, entry kind
    if (!reply->GetInt(&id)) return std::nullopt;
    return std::make_pair(static_cast<int>(id), reply->GetString());
}

// Where the first tile with a source lies on the screen: the box its shaded border draws.
struct TileBox {
    int left = 800, top = 600, right = -1, bottom = -1;
    bool Found() const { return right > left && bottom > top; }
};

inline TileBox PlayingTile(const RgbImage& image) {
    TileBox box;
    for (int y = 80; y < image.height; ++y)
        for (int x = 0; x < image.width / 3; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            if (p.b < 0x80 || p.b < p.r + 0x40) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The panel's model of the first zone that the zone list (4070) gives the controller named so,
// with its sources, asked on the panel's connection; null when it lists none.
inline std::unique_ptr<CAudioZoneData> ListedZoneModel(const std::string& controller) {
    CQMQuery query;
    CQMMSG request(0, 4070), *reply = nullptr;
    if (query.Ask(&reply, &request) != 1) return nullptr;
    const std::vector<qmtest::ListedZone> zones = qmtest::ZonesOf(*reply, controller);
    if (zones.empty()) return nullptr;
    const qmtest::ListedZone& listed = zones.front();
    auto zone = std::make_unique<CAudioZoneData>(listed.id, CQMString(listed.name.c_str()), listed.options, listed.flags);
    for (const qmtest::ListedSource& source : listed.sources) zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
    return zone;
}

// The zone's source of that name; null when it has none.
inline CAudioSourceEntry* SourceNamed(const CAudioZoneData& zone, const std::string& name) {
    for (int i = 0; i < zone.GetSourceCount(); ++i)
        if (std::string(static_cast<const char*>(zone.GetSource(i)->name)) == name) return zone.GetSource(i);
    return nullptr;
}

}  // namespace roadtest
