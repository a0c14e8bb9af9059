// The colour lights: the 12 light positions with each colour light's colour, position and swim
// delay (39 in, 167 out), and the light shows with the time each is expected to take.
#include <algorithm>
#include <iterator>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

// Device id, packed colour set and position, swim delay, and a fourth byte that is ignored on
// reading and sent as 0.
constexpr int kEntry = 4;
constexpr int kFullReply = 32;
constexpr int kHalf = 6;

struct CShow {
    std::uint8_t code;
    const char* name;
};
// A show's index in this table is its number in DoLightsCommand, in the command class and in the
// LightsFrameSent cases, so reordering or inserting entries changes all three.
constexpr CShow kShows[] = {{0, "ALLOFF"}, {1, "ALLON"},   {160, "SET"},    {128, "SYNC"},  {144, "SWIM"},   {177, "PARTY"},
                            {178, "ROMA"}, {179, "CARIB"}, {180, "AMER"},   {181, "SUNSET"}, {182, "ROY"},   {190, "SAVE"},
                            {191, "REC"},  {193, "BLUE"},  {194, "GREN"},   {195, "RED"},   {196, "WHITE"}, {197, "MAG"},
                            {208, "Thumper"}, {211, "Mode"}, {210, "Reset"}, {209, "Hold"}};
constexpr int kShowCount = static_cast<int>(std::size(kShows));

bool IsColorLight(int type) {
    return type == pool::kSAM || type == pool::kSAL || type == pool::kColorWheel || type == pool::kIntelliBrite || type == pool::kMagicStream;
}

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

void CPentairController::OnLightEntry(int position, const std::uint8_t* entry) {
    // Stored even when the circuit is unknown or no colour light, because SendLightGroups rebuilds
    // its frames from these positions.
    m_equipment.lightPositions[static_cast<std::size_t>(position)] = entry[0];
    CPoolCircuit* circuit = CircuitByDeviceID(entry[0]);
    if (!circuit || !IsColorLight(circuit->type)) return;
    // The high nibble is the set and bits 1 to 3 the position: 0x36 gives set 3, position 3. Bit 0
    // is dropped.
    const int colorSet = entry[1] >> 4, colorPosition = (entry[1] & 0x0F) >> 1, swimDelay = entry[2];
    // Replies repeat with every lights poll, so unchanged values must not trigger another
    // NotifyWrite.
    if (circuit->colorSet == colorSet && circuit->colorPosition == colorPosition && circuit->swimDelay == swimDelay) return;
    circuit->colorSet = colorSet;
    circuit->colorPosition = colorPosition;
    circuit->swimDelay = swimDelay;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CPentairController::OnLightGroups(const std::uint8_t* data, int n) {
    if (n == kFullReply) {
        // The full reply covers 8 of the 12 positions; clearing first leaves no stale ids in the
        // last four.
        m_equipment.lightPositions.fill(0);
        for (int i = 0; i < kFullReply / kEntry; ++i) OnLightEntry(i, data + i * kEntry);
    } else if (!Short("lights", n, 1 + kHalf * kEntry)) {
        // A half reply starts with its number: 0 fills positions 0 to 5, any other value 6 to 11.
        // The other half keeps its contents.
        const int first = data[0] ? kHalf : 0;
        for (int i = 0; i < kHalf; ++i) OnLightEntry(first + i, data + 1 + i * kEntry);
    }
    // The lights are what the initial load waits for last. Clearing the flag below makes later
    // replies return here, without another rebuild of the interface.
    if (!m_bLoading) return;
    Progress(99, "Done");
    m_bLoading = false;
    // Panels that loaded the pool tab while its circuits came in rebuild it whole.
    if (CSystem* system = CSystem::Instance()) system->NotifyInterfaceChanged();
    CServerHost::RefreshClients(127, 0);
}

void CPentairController::SendLightGroups() {
    const auto frame = [&](int first, int count, bool numbered) {
        auto command = Command(167, 1, {});
        if (numbered) command->AddByte(Byte(first ? 1 : 0));
        int entries = 0;
        for (int i = first; i < first + count; ++i) {
            const CPoolCircuit* circuit = CircuitByDeviceID(m_equipment.lightPositions[static_cast<std::size_t>(i)]);
            // Skipped positions leave no gap: later lights move forward within the frame and the
            // padding below fills the end.
            if (!circuit || m_equipment.lightPositions[static_cast<std::size_t>(i)] == 0) continue;
            // Set 3 and position 3 give 48 + 6 = 0x36, the form OnLightEntry unpacks. The mask
            // keeps a position above 7 from spilling into the colour set.
            for (int byte : {circuit->deviceId, circuit->colorSet * 16 + ((circuit->colorPosition * 2) & 0x0F), circuit->swimDelay, 0})
                command->AddByte(Byte(byte));
            ++entries;
        }
        // Zero entries keep the data length fixed: 32 bytes for the single frame, 25 for each
        // numbered half.
        for (; entries < count; ++entries)
            for (int i = 0; i < kEntry; ++i) command->AddByte(0);
        m_sender.QueueControl(std::move(command));
    };
    if (IsEasyTouch()) {
        frame(0, kFullReply / kEntry, false);
    } else {
        frame(0, kHalf, true);
        frame(kHalf, kHalf, true);
    }
}

int CPentairController::SetCircuitColorConfig(CPoolCircuit* circuit, int colorSet, int position, int swimDelay) {
    // The base class has to accept the change first; if it refuses, nothing is queued.
    if (!CPoolController::SetCircuitColorConfig(circuit, colorSet, position, swimDelay)) return 0;
    SendLightGroups();
    return 1;
}

int CPentairController::DoLightsCommand(int show) {
    if (show < 0 || show >= kShowCount) return 0;
    Trace("LIGHTS CMD: %s", kShows[show].name);
    // The class gives each show its own bit above the program and temperature classes: show 3 has
    // 4 << 3 = 32.
    m_sender.QueueControl(Command(96, 1, {kShows[show].code, 0}, 4 << show));
    return 1;
}

void CPentairController::LightsFrameSent(std::uint8_t code) {
    const auto at = std::find_if(std::begin(kShows), std::end(kShows), [&](const CShow& show) { return show.code == code; });
    const int show = static_cast<int>(at - std::begin(kShows));
    // Indexes 18 to 21 report no status. An unknown code yields kShowCount, 22, and leaves here
    // too.
    if (show >= 18) return;
    int highest = 0;
    switch (show) {
    case 0:
    case 1: ColorCommandStatus(0, 0); return;
    case 2:
        for (int i = 0; i < NCircuits(); ++i)
            if (const CPoolCircuit* circuit = Circuit(i); circuit->group == pool::kColorLights) highest = std::max(highest, circuit->colorPosition);
        // The time grows with the highest position in the colour light group: position 4 gives
        // 30000 + 7500 * 4 = 60000.
        ColorCommandStatus(2, 30000 + 7500 * highest);
        return;
    case 3: ColorCommandStatus(3, 30000); return;
    case 4:
        for (int i = 0; i < NCircuits(); ++i) highest = std::max(highest, Circuit(i)->swimDelay);
        // Here all circuits count, whatever their group; a longest delay of 10 gives 35000.
        ColorCommandStatus(4, 30000 + 500 * highest);
        return;
    default: ColorCommandStatus(show, 15000); return;
    }
}
