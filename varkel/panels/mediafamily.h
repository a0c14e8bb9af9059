#pragma once
#include "varkel/panels/sourcefamily.h"

class CAudioSystem;

// Media systems (a media server's streams, network players) as a zone's source: a system with a
// play queue tells its queue and its state as a queue player, any other what its music source
// plays as a stream player.
class CMediaFamily : public CSourceFamily {
public:
    static constexpr int kStreamPlayer = 3001;

    bool Serves(CSystemComponent& component) override;
    void PutSourceInfo(CQMMSG& record, CAudioZone& zone, CSystemComponent& component) override;
    void PutTrackList(CQMMSG& record, CAudioZone& zone, CSystemComponent& component) override;
    // The stream player's information: title, artist, the file, no fourth text, no rates, no
    // gauge, black and a last 0.
    static void PutStreamInfo(CQMMSG& record, CAudioSystem& system);
};
