/*
 * Moves configuration pages between the controller object and the device, one text command or
 * query at a time. Reads go through Value, which takes the setting out of the answer, and store it
 * at once in the controller, its sources or its zones; writes go through Set, which waits for the
 * device's acknowledgement. The chassis mask given at construction leaves out zones whose chassis
 * did not answer. There is no rollback: a failure in the middle keeps what was already read or
 * sent. Object indexes start at 0 and device numbers at 1, hence the many "+ 1".
 */
#include "drivers/kevadrv/r47pages.h"

#include <algorithm>

#include "drivers/kevadrv/kevafields.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevar47features.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/system/system.h"

namespace {

constexpr int kRoutingDigits = 12;
constexpr int kGroupsPerChassis = 4;
constexpr int kNameChars = 9;
// These two rows are both sent by WriteVideoProgramming and compared by ReadVideoProgramming, so a
// change here affects writing and recognition together.
const char* const kVideoSequence = "11152125313541455155616571758185";
const char* const kVideoOff = "00000000000000000000000000000000";

// Compares addresses only, so one list can mix the controller, its sources and its zones.
bool Listed(CQMObList& objects, const void* object) {
    for (CQMPos pos = objects.GetHeadPosition(); pos;)
        if (objects.GetNext(pos) == object) return true;
    return false;
}

// Spaces go before the cut so that they do not use up the length: "  Living Room" cut to 9 gives
// "Living Ro".
std::string Trimmed(CQMString text, int chars) {
    text.TrimLeft(" ");
    text.TrimRight(" ");
    return KevaBytes(text.Left(chars));
}

}  // namespace

std::string CR47Pages::RoutingText(int routing) {
    std::string text;
    // The lowest bit comes first, the reverse of usual binary notation: 5 becomes "101000000000".
    // Bits above the twelfth are dropped.
    for (int bit = 0; bit < kRoutingDigits; ++bit) text.push_back((routing >> bit) & 1 ? '1' : '0');
    return text;
}

int CR47Pages::RoutingValue(const std::string& text) {
    int value = 0;
    // The limit of 31 keeps the shift out of the sign bit. Characters other than '1' count as 0,
    // so "101" gives 5 and an empty text gives 0.
    for (std::size_t i = 0; i < text.size() && i < 31; ++i)
        if (text[i] == '1') value |= 1 << i;
    return value;
}

bool CR47Pages::InMask(int zoneIndex) const {
    // Integer division finds the chassis: with 8 zones per chassis, zone index 9 belongs to
    // chassis index 1 and tests bit 1.
    return (m_nMask >> (zoneIndex / m_pController->ZonesPerChassis())) & 1;
}

// The value of a setting: the third field of the answer (empty after a trailing comma); an
// answer without that field fails.
bool CR47Pages::Value(const CQMString& query, std::string& value) {
    CQMString reply;
    if (!m_pLink->Query(m_pController, query, reply, 1)) return false;
    const std::string text = KevaBytes(reply);
    const std::size_t first = text.find(',');
    // Two commas separate an empty value from a missing one: "NAM,3," is a valid empty name,
    // "NAM,3" is a failure.
    if (first == std::string::npos || text.find(',', first + 1) == std::string::npos) {
        m_pController->Trace("ERROR: no value in \"%s\"", text.c_str());
        return false;
    }
    value = CKEVAFields(reply).Text(2);
    return true;
}

bool CR47Pages::Set(const CQMString& command, int addPrefix) {
    // addPrefix is 0 for lines that already carry their own "&KEVA" prefix.
    return m_pLink->SendWaitAck(m_pController, command, addPrefix) != 0;
}

// Step of steps, item of items: the percentage the configuration client shows.
void CR47Pages::Progress(int step, int steps, int item, int items, const char* text) {
    int percent = steps > 0 ? step * 100 / steps : 0;
    // The item's share is scaled down to one step: step 1 of 2 with item 3 of 6 gives 50 + 25 =
    // 75. Zero counts skip the divisions.
    if (items > 0 && steps > 0) percent += item * 100 / items / steps;
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, text, 1);
}

int CR47Pages::Read(int pageId, CAudioZone* zone) {
    switch (pageId) {
        case 4137: return ReadSources();
        case 4139: return ReadZones();
        case 4141: return ReadController();
        case 4151: {
            std::string value;
            // This page belongs to a single zone, so it fails without one; the other pages ignore
            // the zone argument.
            if (!zone || !Value(KevaFormat("LOCVOL,%02d?", m_pController->ZoneIndex(zone) + 1), value)) return 0;
            zone->m_audioInputValue = KevaText(value);
            return 1;
        }
        // A page without device settings has nothing to fetch and counts as success.
        default: return 1;
    }
}

int CR47Pages::ReadSources() {
    const int n = m_pController->SharedSources();
    std::string value;
    for (int i = 0; i < n; ++i) {
        Progress(0, 2, i, n, "Reading Source IR Config");
        if (!Value(KevaFormat("SRCIR,%d?", i + 1), value)) return 0;
        m_pController->Source(i)->SetIRPortRouting(RoutingValue(value));
    }
    // Number 0 addresses the controller's own routing, which is why the sources start at 1.
    // WriteSources uses the same numbering.
    if (!Value("SRCIR,0?", value)) return 0;
    m_pController->m_nIRPortRouting = RoutingValue(value);
    for (int i = 0; i < n; ++i) {
        Progress(1, 2, i, n, "Reading Source Vol");
        if (!Value(KevaFormat("SRCVOL,%02d?\r", i + 1), value)) return 0;
        m_pController->Source(i)->SetAudioInputValue(KevaText(value));
    }
    for (int i = 0; i < n; ++i) {
        Progress(1, 2, i, n, "Reading Source Name");
        if (!Value(KevaFormat("SRCNAM,%02d?\r", i + 1), value)) return 0;
        m_pController->Source(i)->SetDisplayName(KevaText(value));
    }
    return 1;
}

int CR47Pages::ReadZones() {
    struct Pass {
        const char* query;
        const char* progress;
        int step;
    };
    // The second letter of the query selects the target in the switch below, with the third
    // telling DMAX from DMIN; NAM falls to the default. A new row needs a letter of its own there,
    // or its value ends up in the wrong setting.
    static const Pass passes[] = {{"MXV", "Reading Max Vol", 0},       {"DMAX", "Reading Max Turn On Vol", 1},
                                  {"DMIN", "Reading Min Turn On Vol", 2}, {"PGV", "Reading Page Vol", 3},
                                  {"WHME", "Reading WHM Config", 4},    {"NAM", "Reading Zone Names", 4}};
    const int n = m_pController->NZones();
    std::string value;
    for (const Pass& pass : passes) {
        for (int z = 0; z < n; ++z) {
            // Asking a chassis that did not answer the version query would fail the whole page, so
            // its zones keep their stored values.
            if (!InMask(z)) continue;
            Progress(pass.step, 6, z, n, pass.progress);
            if (!Value(KevaFormat("%s,%d?", pass.query, z + 1), value)) return 0;
            CAudioZone* zone = m_pController->Zone(z);
            const int number = CKEVAFields::ReadNumber(value);
            switch (pass.query[1]) {
                case 'X': zone->SetMaxVolume(number); break;
                case 'M': (pass.query[2] == 'A' ? zone->m_nMaxVolTurnOn : zone->m_nMinVolTurnOn) = number; break;
                case 'G': zone->m_nPageVolTurnOn = number; break;
                case 'H': zone->m_nWHM = number; break;
                // For a name of spaces only the search gives npos; std::min turns that into the
                // text's length, so substr returns an empty name instead of throwing.
                default: zone->SetName(KevaText(value.substr(std::min(value.find_first_not_of(' '), value.size()))));
            }
        }
    }
    return ReadGroups();
}

// Group rows: character k of group G's row puts zone 8 x chassis + k into G; a later group wins.
int CR47Pages::ReadGroups() {
    const int n = m_pController->NZones();
    // The rows can only add a zone to a group, so each starts at 0 and one that no row marks stays
    // there. This includes zones of chassis outside the mask, whose rows are not requested.
    for (int z = 0; z < n; ++z) m_pController->Zone(z)->m_nGroup = 0;
    std::string row;
    for (int g = 0; g < kGroupsPerChassis; ++g) {
        Progress(5, 6, g, kGroupsPerChassis, "Reading Groups");
        for (int ch = 0; ch < m_pController->Chassis(); ++ch) {
            if (!((m_nMask >> ch) & 1)) continue;
            // Group numbers run on across the chassis, four to each: chassis index 1 with g = 2 is
            // group 7.
            const int group = kGroupsPerChassis * ch + g + 1;
            if (!Value(KevaFormat("GRM,%02d?", group), row)) return 0;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const int z = m_pController->ZonesPerChassis() * ch + static_cast<int>(k);
                // The row's length comes from the device, so the index is checked before a zone is
                // touched.
                if (row[k] == '1' && z < n) m_pController->Zone(z)->m_nGroup = group;
            }
        }
    }
    return 1;
}

int CR47Pages::ReadController() {
    CQMString* texts[] = {&m_pController->m_ledBrightness, &m_pController->m_displayTimeout};
    const char* names[] = {"LED", "SLP"};
    for (int i = 0; i < 2; ++i) {
        CQMString reply;
        // These answers carry the value as their second field, so Value, which wants a third,
        // cannot be used.
        if (!m_pLink->Query(m_pController, KevaFormat("%s?\r", names[i]), reply, 1)) return 0;
        const std::string text = KevaBytes(reply);
        // Skips the name and its comma: for "LED,50" head is 4 and the text kept is "50". A
        // shorter answer stores an empty text.
        const std::size_t head = std::string(names[i]).size() + 1;
        *texts[i] = KevaText(text.size() > head ? text.substr(head) : std::string());
    }
    return ReadVideoProgramming();
}

// Sources routed to no video, or each to its own, on every chassis: off (2) or standard (1).
int CR47Pages::ReadVideoProgramming() {
    const int sources = m_pController->SharedSources();
    int zeros = 0, own = 0;
    std::string value;
    for (int s = 1; s <= sources; ++s) {
        if (!Value(KevaFormat("SRCVID,%02d?", s), value)) return 0;
        const int number = CKEVAFields::ReadNumber(value);
        // The comparisons add 0 or 1, which counts the sources set to 0 and those set to their own
        // number.
        zeros += number == 0;
        own += number == s;
    }
    int offRows = 0, sequenceRows = 0;
    for (int n = 1; n <= m_pController->Chassis(); ++n) {
        if (!Value(KevaFormat("VOT,%d?", n), value)) return 0;
        offRows += value == kVideoOff;
        sequenceRows += value == kVideoSequence;
    }
    const int chassis = m_pController->Chassis();
    // A mode is recognised only when the sources and the chassis rows agree throughout. With six
    // sources, five on their own number and one on 0, the result is 0, which WriteVideoProgramming
    // leaves alone.
    m_pController->m_nVideoProgramming = zeros == sources && offRows == chassis       ? 2
                                         : own == sources && sequenceRows == chassis ? 1
                                                                                     : 0;
    return 1;
}

int CR47Pages::Write(int pageId, CQMObList& objects) {
    const bool all = pageId == -1;
    // Names go first, and WriteNames empties the list. For page -1 WriteZones therefore finds no
    // listed zone for its table of settings, while its groups, fixed commands and names are still
    // sent.
    if ((all || pageId == 4074) && !WriteNames(objects)) return 0;
    if ((pageId == 4135 || pageId == 1) && !WriteSources(objects)) return 0;
    if ((all || pageId == 4145) && !WriteZones(objects)) return 0;
    // Without the feature bit nothing is sent and the page still succeeds.
    if (pageId == 4153 && (m_pController->m_nFeatures & kLocalInputLevel) && !WriteLocalInputs(objects)) return 0;
    return 1;
}

// Every listed zone's name; the list is used up by it, as the device's own tool does.
int CR47Pages::WriteNames(CQMObList& objects) {
    for (int z = 0; z < m_pController->NZones(); ++z)
        if (Listed(objects, m_pController->Zone(z)) && InMask(z) && !WriteName(z)) return 0;
    objects.RemoveAll();
    return 1;
}

int CR47Pages::WriteName(int z) {
    const std::string name = Trimmed(m_pController->Zone(z)->Name(), kNameChars);
    return Set(KevaFormat("NAM,%02d,%s", z + 1, name.c_str()));
}

int CR47Pages::WriteSources(CQMObList& objects) {
    const int f = m_pController->m_nFeatures;
    Progress(0, 1, 0, 0, "Configuring IR");
    // The controller's own routing is written only when the controller itself is among the listed
    // objects.
    if (Listed(objects, m_pController) && (f & kControllerIRRouting) &&
        !Set(KevaFormat("SRCIR,%02d,%s", 0, RoutingText(m_pController->m_nIRPortRouting).c_str())))
        return 0;
    Progress(0, 1, 0, 0, "Setting Source Data");
    for (int i = 0; i < m_pController->SharedSources(); ++i) {
        CAudioSource* source = m_pController->Source(i);
        if (!Listed(objects, source)) continue;
        if ((f & kIRRouting) && !Set(KevaFormat("SRCIR,%02d,%s", i + 1, RoutingText(source->IRPortRouting()).c_str())))
            return 0;
        if ((f & kInputLevel) &&
            !Set(KevaFormat("SRCVOL,%02d,%s\r", i + 1, KevaBytes(source->AudioInputValue()).c_str())))
            return 0;
        if (f & kSourceName) {
            CQMString name = source->DisplayName();
            // A source without a display name is sent under the name the controller has for it, as
            // CR47SetSourceName does.
            if (name.IsEmpty()) name = m_pController->SourceName(source);
            const std::string text = Trimmed(name, m_pController->MaxSrcNameChars());
            if (!Set(KevaFormat("SRCNAM,%d,%s\r", i + 1, text.c_str()))) return 0;
        }
    }
    return 1;
}

int CR47Pages::WriteZones(CQMObList& objects) {
    // One row per zone setting: the feature bit that permits it, its wire format, the progress
    // text and a function that fetches the value. A maximum volume of 7 for the third zone goes
    // out as "MXV,03,007".
    struct Setting {
        int bit;
        const char* format;
        const char* progress;
        int (*value)(const CAudioZone&);
    };
    static const Setting settings[] = {
        {kMaxVol, "MXV,%02d,%03d\r", "Setting MXV", [](const CAudioZone& z) { return z.MaxVolume(); }},
        {kMinTurnOn, "DMIN,%02d,%03d\r", "Setting DMIN", [](const CAudioZone& z) { return z.m_nMinVolTurnOn; }},
        {kMaxTurnOn, "DMAX,%02d,%03d\r", "Setting DMAX", [](const CAudioZone& z) { return z.m_nMaxVolTurnOn; }},
        {kPageVol, "PGV,%02d,%03d\r", "Setting PGV", [](const CAudioZone& z) { return z.m_nPageVolTurnOn; }},
        {kWholeHouse, "WHME,%02d,%d\r", "Setting WHME", [](const CAudioZone& z) { return z.m_nWHM; }},
    };
    const int f = m_pController->m_nFeatures;
    for (int z = 0; z < m_pController->NZones(); ++z) {
        CAudioZone* zone = m_pController->Zone(z);
        if (!Listed(objects, zone) || !InMask(z)) continue;
        for (const Setting& setting : settings) {
            if (!(f & setting.bit)) continue;
            Progress(0, 1, 0, 0, setting.progress);
            if (!Set(KevaFormat(setting.format, z + 1, setting.value(*zone)))) return 0;
        }
    }
    // A group row describes a whole chassis at once, so groups are sent without regard to which
    // zones are listed.
    if ((f & kGroup) && !WriteGroups()) return 0;
    for (int z = 0; z < m_pController->NZones(); ++z) {
        if (!InMask(z)) continue;
        // These commands and the name go to each zone in the mask, listed or not, and depend on no
        // feature bit.
        for (const char* command : {"DTRE,%02d,L\r", "DBAS,%02d,L\r", "DDND,%02d,2\r", "DDRC,%02d,2\r"})
            if (!Set(KevaFormat(command, z + 1))) return 0;
        if (!WriteName(z)) return 0;
    }
    return 1;
}

int CR47Pages::WriteGroups() {
    const int perChassis = m_pController->ZonesPerChassis();
    for (int ch = 0; ch < m_pController->Chassis(); ++ch) {
        if (!((m_nMask >> ch) & 1)) continue;
        for (int g = 0; g < kGroupsPerChassis; ++g) {
            const int group = kGroupsPerChassis * ch + g + 1;
            std::string row;
            for (int k = 0; k < perChassis; ++k) {
                const int z = perChassis * ch + k;
                // Positions beyond the last zone are filled with '0', so the row keeps its full
                // length. With 8 zones per chassis, group 5 holding zone indexes 8 and 10 gives
                // "10100000".
                row.push_back(z < m_pController->NZones() && m_pController->Zone(z)->m_nGroup == group ? '1' : '0');
            }
            if (!Set(KevaFormat("GRM,%02d,%s\r", group, row.c_str()))) return 0;
        }
    }
    return 1;
}

// Each part depends on its feature bit, and a refused command ends the sequence, leaving the later
// parts unsent.
int CR47Pages::WriteController() {
    const int f = m_pController->m_nFeatures;
    if (f & kLEDBrightness) {
        Progress(1, 4, 0, 0, "Setting LED Brightness");
        if (!Set(KevaFormat("LED,%s\r", KevaBytes(m_pController->m_ledBrightness).c_str()))) return 0;
    }
    if (f & kDisplayTimeout) {
        Progress(2, 4, 0, 0, "Setting LED TO");
        if (!Set(KevaFormat("SLP,%s\r", KevaBytes(m_pController->m_displayTimeout).c_str()))) return 0;
    }
    if (f & kVideoProgramming) {
        Progress(3, 4, 0, 0, "Setting Video Config");
        return WriteVideoProgramming();
    }
    return 1;
}

// The video switcher's own lines, sent as they stand (source 9's line is written "9", as the
// device's own tool writes it).
int CR47Pages::WriteVideoProgramming() {
    const int mode = m_pController->m_nVideoProgramming;
    // Mode 0 stands for an arrangement that matches neither pattern, so nothing is sent and the
    // device keeps what it has.
    if (mode != 1 && mode != 2) return 1;
    const int sources = m_pController->SharedSources();
    if (mode == 1) {
        for (int s = 1; s <= sources; ++s)
            if (!Set(s == 9 ? CQMString("&KEVA,SRCVID,09,9") : KevaFormat("&KEVA,SRCVID,%02d,%02d", s, s), 0))
                return 0;
        for (int s = 1; s <= sources; ++s)
            if (!Set(KevaFormat("&KEVA,SRCCPN,%02d,0", s), 0)) return 0;
    } else {
        for (int s = 1; s <= sources; ++s)
            if (!Set(KevaFormat("&KEVA,SRCVID,%02d,00", s), 0) || !Set(KevaFormat("&KEVA,SRCCPN,%02d,0", s), 0))
                return 0;
    }
    // The chassis rows follow the source lines. Both have to match for ReadVideoProgramming to
    // report the same mode again.
    for (int n = 1; n <= m_pController->Chassis(); ++n)
        if (!Set(KevaFormat("&KEVA,VOT,%d,%s", n, mode == 1 ? kVideoSequence : kVideoOff), 0)) return 0;
    return 1;
}

int CR47Pages::WriteLocalInputs(CQMObList& objects) {
    // The chassis mask is not consulted here, so a listed zone is sent even if its chassis was
    // silent, and a missing acknowledgement fails the page.
    for (int z = 0; z < m_pController->NZones(); ++z) {
        CAudioZone* zone = m_pController->Zone(z);
        if (!Listed(objects, zone)) continue;
        Progress(0, 1, 0, 0, "Setting Local Audio Input");
        if (!Set(KevaFormat("LOCVOL,%02d,%s\r", z + 1, KevaBytes(zone->m_audioInputValue).c_str()))) return 0;
    }
    return 1;
}
