// Where a zone command goes: to the family of the zone's current source, which takes the
// commands it has (a media system's queue or MP3 source its transport), and otherwise to the zone
// controller (which may send transport keys on to its sources itself).
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/dvdplayer.h"

namespace {

// The panels' transport commands and the disc players' command ids for them.
struct CPlayerCommand {
    int zoneCommand;
    int playerCommand;
};
constexpr CPlayerCommand kPlayerCommands[] = {
    {5008, 1852},  // play
    {5007, 1858},  // pause
    {5006, 1853},  // stop
    {5005, 1855},  // previous
    {5009, 1854},  // next
    {5002, 1871},  // shuffle
    {5003, 1887},  // repeat
};

// A media system with a play queue has its own transport; one the core's play list feeds is
// moved by its music source.
int MediaCommand(CAudioSystem& media, int command) {
    if (!media.PlayQueue()) return media.MP3Source().PlaylistCommand(command);
    switch (command) {
        case 5005: return media.HandlePrev();
        case 5009: return media.HandleNext();
        case 5002:
        case 5003:
        case 5006:
        case 5007:
        case 5008: return media.HandlePlaylistCommand(command, 0);
        default: return 0;
    }
}

int PlayerCommand(CDVDPlayer& player, int command) {
    for (const CPlayerCommand& entry : kPlayerCommands)
        if (entry.zoneCommand == command)
            return player.CommandValid(entry.playerCommand) ? player.ExecuteCommand(entry.playerCommand, 0) : 0;
    return 0;
}

}  // namespace

int CAudioZone::ZoneCommand(int command, int argument1, int argument2) {
    CSystemComponent* source = ActiveComponent();
    int taken = 0;
    if (auto* tuner = dynamic_cast<CAudioTuner*>(source)) taken = tuner->TunerCommand(command, argument1, argument2, this);
    else if (auto* player = dynamic_cast<CDVDPlayer*>(source)) taken = PlayerCommand(*player, command);
    else if (auto* keypad = dynamic_cast<CAudioKeypad*>(source)) taken = keypad->ZoneCommand(command);
    else if (auto* media = dynamic_cast<CAudioSystem*>(source)) taken = MediaCommand(*media, command);
    if (taken) return taken;
    return m_pController ? m_pController->ZoneCommand(this, command, argument1, argument2) : 0;
}
