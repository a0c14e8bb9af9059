// The upkeep of the link databases: the PowerLinc's image, and each device's link records,
// kept in line with the INSTEON groups, one procedure at a time.
#include "drivers/x10drv/insteon.h"
#include "drivers/x10drv/insteonlinkproc.h"
#include "drivers/x10drv/insteonplcimage.h"

void CInsteonController::MaintainLinkDatabases() {
    if (DatabaseDirty()) {
        Tracer().Trace("Updating PLC Memory...");
        SetStatus(10, "Updating PLC Database");
        CInsteonPLCImage image;
        if (CInsteonDevice* group = Group(kDefaultGroup))
            for (int i = 0; CLightingDevice* device = SubDevice(i); ++i) {
                CInsteonDevice* member = AsInsteon(device);
                if (!member || member->IsGroup()) continue;
                if (const int level = group->LevelFor(member->ID()); level >= 0)
                    image.Insert(member->Address(), kDefaultGroup, level);
            }
        auto proc = std::make_unique<CInsteonProc>();
        image.QueueWrites(*proc);
        Queue(std::move(proc));
        m_bDatabaseDirty = 0;
        return;
    }
    if (OwnAddress())
        for (int number = 1; number <= kMaxGroup; ++number) {
            CInsteonDevice* group = Group(number);
            if (!group) continue;
            for (int i = 0; CLightingDevice* device = SubDevice(i); ++i) {
                CInsteonDevice* member = AsInsteon(device);
                if (!member || member->IsGroup() || !member->Address()) continue;
                const int level = group->LevelFor(member->ID());
                if (level < 0) continue;
                const auto entry = member->EntryFor(number);
                if (entry && entry->recordAddress && entry->level != level) {
                    member->SetLevelFor(number, level);
                    Queue(std::make_unique<CUpdateLinkProc>(member->ID(), static_cast<std::uint16_t>(entry->recordAddress + 5),
                                                            static_cast<std::uint8_t>(level)));
                    return;
                }
                if (!entry || entry->level != level) {
                    member->SetLevelFor(number, level);
                    Queue(std::make_unique<CRegisterPLCProc>(member->ID(), static_cast<std::uint8_t>(number),
                                                             static_cast<std::uint8_t>(level)));
                    return;
                }
            }
        }
    for (int i = 0; CLightingDevice* device = SubDevice(i); ++i) {
        CInsteonDevice* member = AsInsteon(device);
        if (!member || member->IsGroup() || !member->Address()) continue;
        for (int k = 0; k < member->NEntries(); ++k) {
            const CInsteonLinkEntry entry = member->Entry(k);
            CInsteonDevice* group = Group(entry.key);
            if (!group || group->LevelFor(member->ID()) >= 0) continue;
            Queue(std::make_unique<CUnregisterPLCProc>(member->ID(), entry.recordAddress));
            member->RemoveKey(entry.key);
            return;
        }
    }
}
