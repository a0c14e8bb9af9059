#include "brevant/pages/media/nowplaying/trackartwnd.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {
constexpr int kCentred = 18;
constexpr int kWrapOption = 0xC;
constexpr int kAllBits = -1;

bool IsShowingTrack(int playState) { return playState == 4000 || playState == 4004 || playState == 4005; }
}  // namespace

CTrackArtWnd::CTrackArtWnd(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, parent ? parent->GetKind() : kKindPlain), m_pZone(zone),
      m_nInfoKind(CAudioZoneData::kPlayerQueue) {
    m_textColor = CTheme::CurrentColour(kTextColour);
    if (parent) SetColors(parent->GetBackColor(), parent->GetBackColor());
    if (m_pZone) m_pZone->AddSink(this);
}

CTrackArtWnd::~CTrackArtWnd() {
    if (m_pZone) m_pZone->RemoveSink(this);
}

int CTrackArtWnd::NotifyState(int zoneID, int bits) {
    OnZoneChanged(zoneID, bits, IsOnScreen());
    return 1;
}

void CTrackArtWnd::OnZoneChanged(int, int bits, int onScreen) {
    if (!m_pZone) return;
    const int kind = m_pZone->GetPlayerInfoKind() & 0xFFFF;
    bool changed = kind != m_nInfoKind;
    m_nInfoKind = kind;
    if (bits & CAudioZoneData::ZoneArtChanged) {
        LoadArt();
        changed = true;
    }
    if (bits & (CAudioZoneData::ZoneTracksChanged | CAudioZoneData::ZoneSourceInfoChanged)) {
        if (kind == CAudioZoneData::kPlayerQueue) {
            const CAudioTrackData* track =
                IsShowingTrack(m_pZone->GetPlayerValue(3)) ? m_pZone->GetTrack(m_pZone->GetPlayerValue(4)) : nullptr;
            if (track)
                changed |= SetTexts(track->FirstText(), track->SecondText(), track->Title());
            else
                changed |= SetTexts(CQMString(), CQMString(), CQMString());
        } else if (kind == CAudioZoneData::kPlayerStream) {
            changed |= SetTexts(m_pZone->GetInfoText(1), m_pZone->GetInfoText(2), CQMString());
        }
    }
    if (changed && onScreen && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

bool CTrackArtWnd::SetTexts(const CQMString& a, const CQMString& b, const CQMString& c) {
    if (a == m_text1 && b == m_text2 && c == m_text3) return false;
    m_text1 = a;
    m_text2 = b;
    m_text3 = c;
    CFontFitter fitter(this);
    const CQMRect whole(0, 0, m_width, m_height);
    fitter.AddText(m_text1, whole);
    fitter.AddText(m_text2, whole);
    if (m_nInfoKind == CAudioZoneData::kPlayerQueue) fitter.AddText(m_text3, whole);
    m_nFontSize = fitter.FitFont(true, true, CTheme::CurrentMetric(kMaxFontMetric));
    return true;
}

// The art bytes come from the controller: their size is checked before an image is made.
void CTrackArtWnd::LoadArt() {
    m_pArt.reset();
    m_pReflection.reset();
    const std::uint8_t* bytes = m_pZone->GetArtData();
    const int size = m_pZone->GetArtSize();
    int width = 0;
    int height = 0;
    if (!bytes || !GetJpegSize(bytes, size, width, height) || !IsPictureSizeAllowed(width, height)) return;
    auto art = std::make_unique<CDIBDC>(width, height);
    // No progress object: the art comes with a record, outside any idle task that could go on.
    if (!DecodeJpegWithProgress(bytes, size, art->GetPixelAddress(0, 0), art->GetRowPixels(), height, 0, 0, 0, 0,
                                nullptr))
        return;
    const int maxHeight = m_height * 66 / 100 - 10;
    // A narrow, tall cover keeps a column at least one pixel wide.
    if (height > maxHeight && maxHeight > 0)
        art = art->CreateSmoothScaledCopy(std::max(1, maxHeight * width / height), maxHeight, 0);
    if (!art) return;
    m_pArt = std::move(art);
    MakeReflection();
}

// Rows mirrored from the bottom of the art up, darker and more transparent with distance.
void CTrackArtWnd::MakeReflection() {
    const int width = m_pArt->m_width;
    const int half = m_pArt->m_height / 2;
    if (width < 1 || half < 1) return;
    m_pReflection = std::make_unique<CAlphaDIBDC>(width, half, 0, 0, 0);
    m_pReflection->m_alphaState = CAlphaDIBDC::kPremultiplied;
    for (int r = 0; r < half; ++r) {
        const int f = 128 - r * 128 / half;
        const std::uint16_t* source = m_pArt->GetPixelAddress(0, m_pArt->m_height - r - 1);
        std::uint16_t* target = m_pReflection->GetPixelAddress(0, r);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = source[x];
            const std::uint32_t green = ((p & 0x07E0) * static_cast<std::uint32_t>(f >> 2) >> 6) & 0x07E0;
            const std::uint32_t redBlue = ((p & 0xF81F) * static_cast<std::uint32_t>(f >> 3) >> 5) & 0xF81F;
            target[x] = static_cast<std::uint16_t>(green | redBlue);
        }
        std::uint8_t* alpha = m_pReflection->GetAlphaAddress(0, r);
        for (int x = 0; x < width; ++x) alpha[x] = static_cast<std::uint8_t>(16 - (f >> 4));
    }
}

void CTrackArtWnd::Draw(CQMDC* dc) {
    if (m_bFirstUpdatePending) {
        OnZoneChanged(0, kAllBits, 0);
        m_bFirstUpdatePending = 0;
    }
    dc->FillRect(m_backColor, 0, 0, m_width, m_height);
    const int lineBlock = m_nFontSize * 3;
    int top = m_height * 3 / 4 - lineBlock / 2;
    if (m_pArt) {
        const int x = (m_width - m_pArt->m_width) / 2;
        const int y = m_height / 2 - m_pArt->m_height * 3 / 4;
        dc->BltFrom(x, y, m_pArt.get(), 0, 0, m_pArt->m_width, m_pArt->m_height, 0);
        if (m_pReflection)
            m_pReflection->DrawInto(dc, x, y + m_pArt->m_height + kReflectionGap, 0, 0, m_pReflection->m_width,
                                    m_pReflection->m_height, 16);
        top = m_pArt->m_height / 2 + m_height / 2 - lineBlock / 2 + kReflectionGap;
    }
    const CQMRect block(0, top, m_width, lineBlock);
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    const CQMString first =
        m_nInfoKind == CAudioZoneData::kPlayerQueue ? m_text3 : WrapTextEx(m_nFontSize, m_text3, m_width, kWrapOption, nullptr);
    dc->DrawText(first, block.CreateYSection(0, 3, 0), kCentred);
    dc->DrawText(m_text1, block.CreateYSection(1, 3, 0), kCentred);
    dc->DrawText(m_text2, block.CreateYSection(2, 3, 0), kCentred);
}
