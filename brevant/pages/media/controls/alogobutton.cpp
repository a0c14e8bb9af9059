#include "brevant/pages/media/controls/alogobutton.h"

#include <algorithm>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {
constexpr int kBackgroundColour = 0;

int Channel8(std::uint16_t p, int shift, int bits) {
    const int max = (1 << bits) - 1;
    return (p >> shift & max) * 255 / max;
}

// The logo pixel lit by the face's shade: the face's red above or below the middle grey.
std::uint16_t Emboss(std::uint16_t face, std::uint16_t logo) {
    const int s = Channel8(face, 11, 5) - 128;
    const int r = std::clamp(Channel8(logo, 11, 5) + s, 0, 255);
    const int g = std::clamp(Channel8(logo, 5, 6) + s, 0, 255);
    const int b = std::clamp(Channel8(logo, 0, 5) + s, 0, 255);
    const std::uint16_t out = ToRGB565(RGB(r, g, b));
    return out == 0 ? 1 : out;  // 0 is the face's transparent colour
}
}  // namespace

CAudioLogoButton::CAudioLogoButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int,
                                   COLORREF logoBackground, int controlID, int context)
    : CLayoutKeyButton(parent, rect, {context, controlID, 0, 0}),
      m_pLogo(g_pIconCache && !caption.IsEmpty() ? g_pIconCache->FindOrCreateImage(caption) : nullptr),
      m_logoBackground(logoBackground ? logoBackground : CTheme::CurrentColour(kBackgroundColour)) {
    SetFaceColor(kFaceGrey);
    SetText(caption, 0, 0);
}

int CAudioLogoButton::OnImageArrived(CDIBDC*) {
    if (EmbossInto(kNormal)) m_bUpFaceReady = 1;
    if (IsOnScreen()) Invalidate();
    return 1;
}

CDIBDC* CAudioLogoButton::GetUpFace() { return LogoFace(kNormal, m_bUpFaceReady); }
CDIBDC* CAudioLogoButton::GetDownFace() { return LogoFace(kPressed, m_bDownFaceReady); }

CDIBDC* CAudioLogoButton::LogoFace(int state, int& ready) {
    SetFaceColor(kFaceGrey);
    if (!ready && m_pLogo && m_pLogo->Fetch(this, kLogoSize, kLogoSize) && EmbossInto(state)) ready = 1;
    return FaceOf(state);
}

// The face is made the button's own first: a shared cached face must not carry this logo.
bool CAudioLogoButton::EmbossInto(int state) {
    CDIBDC* logo = m_pLogo ? m_pLogo->Fetch(this, kLogoSize, kLogoSize) : nullptr;
    m_strText = CQMString();
    if (!logo) {
        QMAssert("alogobutton", 162, 1);
        return false;
    }
    CDIBDC* face = FaceOf(state);
    if (!face) return false;
    std::unique_ptr<CDIBRef>* slot = FaceSlot(state);
    *slot = std::make_unique<CDIBRef>(face->Clone(-1));
    EmbossLogo((*slot)->GetImage(), logo);
    return true;
}

int CAudioLogoButton::CornerInset(int y, int faceHeight) const {
    const int radius = GetCornerRadius();
    const int edge = GetBevelWidth();
    const int fromTop = y;
    const int fromBottom = faceHeight - 1 - y;
    const int d = std::min(fromTop, fromBottom);
    if (radius <= 0 || d >= edge + radius) return 0;
    const int dy = edge + radius - d;
    return radius - ISqrt(radius * radius - dy * dy);
}

void CAudioLogoButton::EmbossLogo(CDIBDC* face, CDIBDC* logo) {
    const int width = face->m_width;
    const int height = face->m_height;
    if (width < 1 || height < 1 || logo->m_width < 1 || logo->m_height < 1) return;
    const std::uint16_t corner = *logo->GetPixelAddress(0, 0);
    if (m_logoBackground == 0) m_logoBackground = RGB565ToColorRef(corner);
    const std::uint16_t background = ToRGB565(m_logoBackground);
    std::unique_ptr<CDIBDC> scaled = logo->CreateScaledCopy(width, height, 0);
    if (!scaled) return;
    scaled->ReplaceColor(corner, background);
    scaled->ReplaceColor(0, background);
    CDIBDC plate(width, height);
    plate.FillRect(m_logoBackground, 0, 0, width, height);
    plate.BltFrom((width - scaled->m_width) / 2, (height - scaled->m_height) / 2, scaled.get(), 0, 0,
                  scaled->m_width, scaled->m_height, 0);
    const int edge = GetBevelWidth();
    for (int y = edge; y < height - edge; ++y) {
        const int inset = CornerInset(y, height);
        std::uint16_t* out = face->GetPixelAddress(0, y);
        const std::uint16_t* in = plate.GetPixelAddress(0, y);
        std::uint16_t lastFace = 0, lastLogo = 0, lastOut = 0;
        bool have = false;
        for (int x = inset; x < width - inset; ++x) {
            if (out[x] == 0) continue;
            if (!have || out[x] != lastFace || in[x] != lastLogo) {
                lastFace = out[x];
                lastLogo = in[x];
                lastOut = Emboss(lastFace, lastLogo);
                have = true;
            }
            out[x] = lastOut;
        }
    }
}
