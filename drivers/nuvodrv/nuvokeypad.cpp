// The keypad hooks of CNuvo (GC family): a zone that panels show as a keypad gets a virtual zone
// of the controller, slaved to it with serial menu control on; the menu keys of its page go to
// the virtual zone, the transport keys to the real one.
#include <algorithm>

#include "drivers/nuvodrv/nuvo.h"

namespace {
// Zero-based, so the highest virtual zone is number 19 in the commands.
constexpr int kHighestVirtualIndex = 18;
}  // namespace

// The hook stays owned by m_hooks, so the pointer holds only until NotifyClientsChanged erases it;
// keep the queue lock while using it.
const CKeypadHook* CNuvo::HookOf(int zoneIndex) const {
    for (const auto& hook : m_hooks)
        if (hook->RealZone() == zoneIndex) return hook.get();
    return nullptr;
}

// Brings the hooks in line with the zones that now have keypad clients. Hooks without clients go
// first, so a virtual zone freed here can be claimed again in the same pass. The lock keeps the
// receive side from walking m_hooks meanwhile.
void CNuvo::NotifyClientsChanged() {
    if (!m_bGC) return;
    CQMCriticalLock lock(m_queue.Lock(), "nuvo", __LINE__);
    std::erase_if(m_hooks, [&](const std::unique_ptr<CKeypadHook>& hook) {
        const CAudioZone* zone = Zone(hook->RealZone());
        if (zone && zone->NKeypadClients() > 0) return false;
        // The release commands need the hook's virtual zone, so they are queued before erase_if
        // destroys it.
        ReleaseHook(*hook);
        return true;
    });
    for (int i = 0; i < NZones(); ++i)
        if (Zone(i)->NKeypadClients() > 0 && !HookOf(i)) ClaimHook(i);
}

// Searches from index 18 down to NZones(), which keeps the real zones out of reach: with 8 zones
// the candidates are 18 to 8. If they are all taken, the zone goes without a hook until a later
// client change. Real zone index 2 on virtual index 18 sends *ZCFG19ENABLE1, then *ZCFG19SLAVETO3.
void CNuvo::ClaimHook(int zoneIndex) {
    if (NZones() > kHighestVirtualIndex) return;
    int free = -1;
    for (int v = kHighestVirtualIndex; v >= NZones() && free < 0; --v)
        if (std::none_of(m_hooks.begin(), m_hooks.end(), [&](const auto& hook) { return hook->VirtualZone() == v; }))
            free = v;
    if (free < 0) return;
    m_hooks.push_back(std::make_unique<CKeypadHook>(zoneIndex, free));
    const int n = free + 1;
    QueueRaw(NuvoCommand::Text("*ZCFG%dENABLE1", n));
    QueueRaw(NuvoCommand::Text("*ZCFG%dSLAVETO%d", n, zoneIndex + 1));
    QueueRaw(NuvoCommand::Text("*Z%dSERIAL1", n));
    QueueRaw(NuvoCommand::Text("*Z%dMENUREQ,0xFFFFFFFF,0,0,0", n));
    m_menuTimer.Restart();
    // Asks for the display lines of the source already playing, whose replies reach the new hook
    // through ParseSourceLine.
    const int source = ActiveLocalZoneSourceIndex(Zone(zoneIndex), 1);
    if (source >= 0) QueueRaw(NuvoCommand::Text("*S%dDISPLINE?", source + 1));
}

// The virtual zone is disabled with a command ('*'), so that the controller frees it.
void CNuvo::ReleaseHook(const CKeypadHook& hook) {
    const int n = hook.VirtualZone() + 1;
    QueueRaw(NuvoCommand::Text("*ZCFG%dSLAVETO0", n));
    QueueRaw(NuvoCommand::Text("*Z%dSERIAL0", n));
    auto disable = NuvoCommand::Raw(NuvoCommand::Text("*ZCFG%dENABLE0", n));
    // The disable command gets 2000 ms for its reply in place of the usual 600.
    disable->m_nReplyTimeout = kReleaseReplyMs;
    Queue(std::move(disable));
    m_menuTimer.Restart();
}

// Returns 1 once a command is queued and 0 for a code or zone it does not handle. The transport
// keys need no hook; the menu keys do.
int CNuvo::DoCustomCommand(CAudioZone* zone, int code) {
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    std::string text;
    if (code == CKeypadHook::kPrev || code == CKeypadHook::kNext || code == CKeypadHook::kPlayPause) {
        static constexpr const char* kKeys[] = {"PREV", "NEXT", "PLAYPAUSE"};
        // Indexing from kPrev relies on the three transport codes being consecutive, in the order
        // of kKeys.
        text = NuvoCommand::Text("*Z%d%s", index + 1, kKeys[code - CKeypadHook::kPrev]);
    } else {
        CQMCriticalLock lock(m_queue.Lock(), "nuvo", __LINE__);
        const CKeypadHook* hook = HookOf(index);
        if (!hook) return 0;
        const int n = hook->VirtualZone() + 1;
        const char* menu = hook->MenuID().c_str();
        const int items = static_cast<int>(hook->Items().size());
        if (code == CKeypadHook::kMenu) {
            // With no items held yet, the key repeats the menu request that ClaimHook sends.
            text = items == 0 ? NuvoCommand::Text("*Z%dMENUREQ,0xFFFFFFFF,0,0,0", n)
                              : NuvoCommand::Text("*Z%dMENUREQ,%s,1,0,0", n, menu);
        } else if (code == CKeypadHook::kPrevPage) {
            text = NuvoCommand::Text("*Z%dMENUREQ,%s,0,%d,%d", n, menu, 3, hook->FirstItem() - 1);
        } else if (code == CKeypadHook::kNextPage) {
            // With first item 10 and 6 items on the page this asks from item 16; the previous page
            // key asks back from item 9.
            text = NuvoCommand::Text("*Z%dMENUREQ,%s,0,%d,%d", n, menu, 2, hook->FirstItem() + hook->PageItems());
        } else if ((code >= CKeypadHook::kItemKey && code <= CKeypadHook::kItemKey + 100) ||
                   (code >= CKeypadHook::kSecondItemKey && code <= CKeypadHook::kSecondItemKey + 100)) {
            const int button = code >= CKeypadHook::kSecondItemKey ? 2 : 1;
            const int item = code - (button == 2 ? CKeypadHook::kSecondItemKey : CKeypadHook::kItemKey);
            // The page pressed may be older than the item list, so an index past its end is
            // refused before Items() is read.
            if (item >= items) return 0;
            text = NuvoCommand::Text("*Z%dBUTTON%d,0,%s,%s,%d", n, button, menu,
                                     hook->Items()[static_cast<std::size_t>(item)].id.c_str(), item);
        } else {
            return 0;
        }
    }
    QueueRaw(text);
    m_menuTimer.Restart();
    return 1;
}

// Restarting the menu timer on each hook line holds the polls back while a menu is still arriving.
// Tone values taken from the line go straight to the zone, without the hold time that ApplyTone
// applies.
void CNuvo::HookLine(CKeypadHook& hook, std::string_view line) {
    m_menuTimer.Restart();
    int bass = 0;
    int treble = 0;
    CAudioZone* zone = Zone(hook.RealZone());
    if (!zone) return;
    switch (hook.HandleLine(line, bass, treble)) {
        case CKeypadHook::kRedraw: hook.BuildPage(*zone); break;
        case CKeypadHook::kTone:
            zone->SoundAttrib(0, TonePercent(bass));
            zone->SoundAttrib(1, TonePercent(treble));
            BroadcastZoneSoundAttribs(zone, nullptr);
            break;
        case CKeypadHook::kNone: break;
    }
}
