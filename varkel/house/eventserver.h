#pragma once
#include <vector>

// The events, commands and conditions that components offer to the house's automation, by owner
// id, number and family (10 audio, 13 keypads, 18 players). Checking one registers it once.
class CEventServer {
public:
    enum Kind { kEvent, kCommand, kCondition, kMediaMap };
    struct CEntry {
        Kind kind;
        int ownerID;
        int number;
        int family;
        int flag;
    };

    static int CheckEvent(int ownerId, int number, int family, int flag);
    static int CheckCommand(int ownerId, int number, int family, int flag);
    static int CheckCondition(int ownerId, int number, int family);
    // An event of the owner that the media rules may map to an action (a display's power).
    static int AddMediaMap(int ownerId, int number);
    static void DeleteEvent(int ownerId, int number);
    static void DeleteCommand(int ownerId, int number);
    static void DeleteCondition(int ownerId, int number);
    static void DeleteAllByOwner(int ownerId);
    // An event that happened.
    static void RegisterEvent(int ownerId, int number, int value);

    static bool IsRegistered(Kind kind, int ownerId, int number);
    // Nonzero when the owner offers the event (settings saved before it existed lack it).
    static int EventByOwnerType(int ownerId, int number) { return IsRegistered(kEvent, ownerId, number) ? 1 : 0; }
    static std::vector<CEntry> Entries();
    static void Clear();
};
