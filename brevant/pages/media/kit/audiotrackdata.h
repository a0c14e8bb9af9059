#pragma once
#include <cstdint>

#include "common/messagesink.h"
#include "common/qmstring.h"

class CAudioZoneData;

// One entry of a zone's track list. Its details (duration, status) may come later: a list that
// shows the track asks for them, and the track takes a sink id only while it waits for them.
class CAudioTrackData : public CMessageSink {
public:
    static constexpr std::int16_t kMsgDetailsRequest = 4062;
    static constexpr std::int16_t kMsgDetails = 4063;
    static constexpr int kUnknownDuration = 65535;

    CAudioTrackData(CAudioZoneData* zone, int position, const CQMString& firstText, const CQMString& secondText,
                    const CQMString& title, int duration, int status);
    ~CAudioTrackData() override;

    void OnMessage(CQMMSG* record) override;
    // A request that was waiting is dropped; a page asks again when it still shows the track.
    void OnConnectionChanged(int state) override;

    // Asks once for the details while the duration is unknown.
    void RequestInfo();
    void DropRequest();
    CQMString GetTimeText() const;
    // Texts, duration and status; the position does not count.
    bool IsEqual(const CAudioTrackData& other) const;

    int Position() const { return m_nPosition; }
    const CQMString& FirstText() const { return m_firstText; }
    const CQMString& SecondText() const { return m_secondText; }
    const CQMString& Title() const { return m_title; }
    int Duration() const { return m_nDuration; }
    int Status() const { return m_nStatus; }
    bool IsRequestPending() const { return m_bRequestPending != 0; }
    bool IsLoaded() const { return m_bLoaded != 0; }

private:
    CAudioZoneData* m_pZone;
    int m_nPosition;
    CQMString m_firstText;
    CQMString m_secondText;
    CQMString m_title;
    int m_nDuration;
    int m_nStatus;
    int m_bRequestPending = 0;
    int m_bLoaded = 0;
};
