#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"
#include "common/qmstring.h"

class CAlphaDIBDC;
class CAudioZoneData;
class CDIBDC;

// The picture half of the "Now Playing" page: the zone's cover art, centred, with a fading
// mirror image under it and three lines of text: a queue player's current track or a stream
// player's texts. It follows the zone as its listener.
class CTrackArtWnd : public CQMWindow, public CObjectSink {
public:
    static constexpr int kTextColour = 1;
    static constexpr int kMaxFontMetric = 7;
    static constexpr int kReflectionGap = 8;

    CTrackArtWnd(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CTrackArtWnd() override;

    void Draw(CQMDC* dc) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneID, int bits) override;
    void OnZoneChanged(int zoneID, int bits, int onScreen);

    CDIBDC* GetArt() const { return m_pArt.get(); }
    CAlphaDIBDC* GetReflection() const { return m_pReflection.get(); }
    const CQMString& GetText(int n) const { return n == 1 ? m_text1 : n == 2 ? m_text2 : m_text3; }

private:
    bool SetTexts(const CQMString& a, const CQMString& b, const CQMString& c);
    void LoadArt();
    void MakeReflection();

    int m_bFirstUpdatePending = 1;
    CAudioZoneData* m_pZone;
    CQMString m_text2;
    CQMString m_text1;
    CQMString m_text3;
    std::unique_ptr<CDIBDC> m_pArt;
    std::unique_ptr<CAlphaDIBDC> m_pReflection;
    int m_nInfoKind;
};
