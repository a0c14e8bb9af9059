// A panel's use of the lighting pages, one record per piece: the tab and its summaries, a load
// watched and operated, the keypad's layout and buttons, the scene and its editor, the schedule
// pages, and a client that goes away in the middle.
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kTab, kSummary, kScheduleSummary, kWatch, kLeave, kValue, kOperate, kPanel, kSetLevel, kWatchLevel, kLayout, kKeypadLayout,
    kKeypadButton, kHoldPressed, kHoldReleased, kHoldTapped, kWatchKeypad, kLeaveKeypad, kKeypadStates, kKeypadCopy,
    kSceneState, kRunScene, kMembers, kAddMember, kRemoveMember, kSetMember, kSchedules, kEvents, kEventTime, kCommands,
    kRemoveCommand, kKeypads, kKeypadScenes, kSwitches, kSwitchActions, kAddScene, kAddAction, kTest
};

void AddRecord(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::int32_t>& values, int extraByte = -1) {
    seed.push_back(static_cast<std::uint8_t>(1 + 4 * values.size() + (extraByte >= 0 ? 1 : 0)));
    seed.push_back(pick);
    for (std::int32_t value : values)
        for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    if (extraByte >= 0) seed.push_back(static_cast<std::uint8_t>(extraByte));
}

}  // namespace

void WriteLightingServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddRecord(seed, kTab, {});
    AddRecord(seed, kSummary, {2, 5, 3});
    AddRecord(seed, kScheduleSummary, {});
    AddRecord(seed, kWatch, {0, 9});
    AddRecord(seed, kValue, {0});
    AddRecord(seed, kOperate, {0, 190});
    AddRecord(seed, kOperate, {2, 134});
    AddRecord(seed, kWatchLevel, {1});
    AddRecord(seed, kSetLevel, {1, 55});
    AddRecord(seed, kLayout, {1, 6, 6});
    AddRecord(seed, kKeypadLayout, {3});
    AddRecord(seed, kWatchKeypad, {3, 9});
    AddRecord(seed, kKeypadButton, {3, 0});
    AddRecord(seed, kKeypadStates, {3});
    AddRecord(seed, kSceneState, {4});
    AddRecord(seed, kRunScene, {4});
    AddRecord(seed, kOperate, {4, 137});
    AddRecord(seed, kMembers, {4});
    AddRecord(seed, kAddMember, {4, 2, 1});
    AddRecord(seed, kSetMember, {4, 2, 200}, 1);
    AddRecord(seed, kRemoveMember, {4, 2});
    seed.push_back(1);
    seed.push_back(0xFF);  // the client goes away
    AddRecord(seed, kSchedules, {});
    AddRecord(seed, kEvents, {0});
    AddRecord(seed, kEventTime, {0, 0, 2, 405});
    AddRecord(seed, kCommands, {0, 0});
    AddRecord(seed, kKeypads, {});
    AddRecord(seed, kKeypadScenes, {5});
    AddRecord(seed, kSwitches, {1});
    AddRecord(seed, kSwitchActions, {0});
    AddRecord(seed, kAddScene, {0, 0, 4});
    AddRecord(seed, kAddAction, {0, 0, 0, 0});
    AddRecord(seed, kRemoveCommand, {0, 0, 0});
    AddRecord(seed, kTest, {0, 0});
    AddRecord(seed, kLeave, {9});
    AddRecord(seed, kLeaveKeypad, {3, 9});
    WriteSeed(root, "lightingservice", "panel", seed);
}
