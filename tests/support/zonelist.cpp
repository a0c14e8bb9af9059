/*
 * Reads a zone list from front to back and keeps the zones of the groups with the wanted name. The
 * record has no index, so even unwanted fields must be read, in exactly this order, for the next
 * read to start at the right place.
 */
#include "tests/support/zonelist.h"

#include <cstdint>

#include "common/qmmsg.h"

namespace qmtest {

namespace {

// Makes a std::string copy while the parameter, which owns the characters, still exists.
std::string NarrowText(CQMString text) { return static_cast<const char*>(text); }

}  // namespace

std::vector<ListedZone> ZonesOf(CQMMSG& list, const std::string& controller) {
    std::vector<ListedZone> found;
    std::int32_t skipped = 0, groups = 0;
    // Three ints come before the group count.
    for (int i = 0; i < 3; ++i) list.GetInt(&skipped);
    list.GetInt(&groups);
    for (int g = 0; g < groups; ++g) {
        std::int32_t zones = 0;
        list.GetInt(&skipped);
        list.GetInt(&skipped);
        const std::string group = NarrowText(list.GetString());
        list.GetInt(&skipped);
        // A record that ends before this count stops the loop, and the zones found so far are
        // returned.
        if (!list.GetInt(&zones)) break;
        for (int z = 0; z < zones; ++z) {
            ListedZone zone;
            std::int32_t id = 0, options = 0, flags = 0, sourceGroups = 0, sources = 0;
            list.GetInt(&skipped);
            list.GetInt(&id);
            zone.id = id;
            zone.name = NarrowText(list.GetString());
            list.GetInt(&options);
            list.GetInt(&flags);
            list.GetInt(&sourceGroups);
            list.GetString();
            list.GetInt(&sources);
            zone.options = options;
            zone.flags = flags;
            for (int s = 0; s < sources; ++s) {
                std::int32_t sourceId = 0, word = 0;
                list.GetInt(&sourceId);
                list.GetInt(&word);
                const std::string name = NarrowText(list.GetString());
                list.GetString();
                zone.sources.push_back({sourceId, word, name});
            }
            // The name is compared only after the zone and its sources have been read; skipping
            // them earlier would leave the next zone's reads in the middle of this one.
            if (group == controller) found.push_back(zone);
        }
    }
    return found;
}

}  // namespace qmtest
