#pragma once
#include <cstdint>

// What the F.Series link needs of a zone component attached to it (the players of firmware 6 and
// of the older firmware): its zone byte (0xF1 to 0xF4), the connect notice after which it sends
// its opening commands, every frame the server sent, and a change of the library.
class CRequestZone {
public:
    virtual ~CRequestZone() = default;
    virtual int ZoneByte() const = 0;
    virtual void OnLinkConnected() = 0;
    virtual void ProcessMessage(const std::uint8_t* frame, int length) = 0;
    // The link's firmware generation changed to one below 6: what the zone built from the
    // library it had goes.
    virtual void DropSortItems() {}
};
