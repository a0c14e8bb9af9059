#pragma once

// What the XiVA3 link asks of the zone players attached to it: the audio player (5021) and the
// movie player (18016) of one zone each, addressed by their device id (the zone, 1 to 8).
class CImergeMSPlayer {
public:
    enum class Kind { kAudio, kMovie };

    virtual ~CImergeMSPlayer() = default;
    virtual Kind PlayerKind() const = 0;
    // A message the link routed to the player: the header's zone, kind and letter, then the text
    // (the whole line, or the items after its header) and its length.
    virtual void OnImergeMessage(int zone, int kind, char letter, const char* text, int length) = 0;
    // The link connected and subscribed (audio players).
    virtual void OnImergeConnect() {}
    // The zone's AV mode: the audio player's audio mode or the movie player's video mode.
    virtual void SetModeOn(int on) = 0;
    // The link's mode changed: 0 client, 1 server.
    virtual void OnLinkModeChanged(int) {}
};
