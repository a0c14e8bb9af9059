#include "brevant/ui/icon.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/gifdecode.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/graphics/pngload.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kNoImageFormat = 0x7FFF;

// Light, unsaturated pixels (a white background) become transparent, pure white fully.
std::uint8_t JpegAlpha(std::uint16_t pixel) {
    const int r = ((pixel >> 11) & 0x1F) * 255 / 31;
    const int g = ((pixel >> 5) & 0x3F) * 255 / 63;
    const int b = (pixel & 0x1F) * 255 / 31;
    const int a = (r + g + b) / 3;
    const int d = std::abs(a - r) + std::abs(a - g) + std::abs(a - b);
    return static_cast<std::uint8_t>(d < 128 && a > 128 ? 255 - a + d : 255);
}

}  // namespace

std::unique_ptr<CDIBDC> ScaleIconImage(CDIBDC* image, int width, int height, bool byArea) {
    std::unique_ptr<CDIBDC> colours =
        byArea ? image->CreateAreaScaledCopy(width, height, 0) : image->CreateSmoothScaledCopy(width, height, 0);
    if (!colours || !image->GetAlphaDIB()) return colours;
    auto copy = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, 0);
    copy->BltFrom(0, 0, colours.get(), 0, 0, width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *copy->GetAlphaAddress(x, y) = image->SampleAlphaArea(x, y, width, height);
    return copy;
}

CIcon::~CIcon() {
    Unregister();
    if (m_pAlias && g_pIconCache && g_pIconCache->Contains(m_pAlias)) m_pAlias->RemoveWaiter(this);
}

void CIcon::SetName(const CQMString& name) {
    m_strName = name;
    Request();
}

void CIcon::Unregister() {
    if (!m_bRegistered) return;
    m_bRegistered = false;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CIcon::Request() {
    CQMServer* server = GetServer();
    // A remote login in progress talks to another system: the request waits for the next draw.
    if (!server || server->IsRemoteLogin()) return;
    if (m_nState != kNotRequested) {
        QMAssert("icon", 571, 1);
        return;
    }
    if (m_strName.IsEmpty()) {
        m_nState = kLoaded;  // nothing to fetch, nothing to draw
        return;
    }
    server->AddSink(this);
    m_bRegistered = true;
    CQMMSG request(ID(), kMsgIconRequest);
    request.PutString(m_strName);
    if (!server->Send(&request)) {
        Unregister();
        return;
    }
    m_nState = kPending;
}

void CIcon::OnConnectionChanged(int connected) {
    if (!connected) return;
    if (m_nState == kPending) {
        Unregister();
        m_nState = kNotRequested;
    }
    if (m_nState == kNotRequested) Request();
}

void CIcon::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgFailed && record->SenderID() == ID()) {
        m_nState = kFailed;
        Unregister();
        return;
    }
    if (record->MessageID() != kMsgIcon) return;
    ReadReply(record);
    m_nState = kLoaded;
    Unregister();
    RepaintWindow();
    std::vector<CIcon*> waiters;
    waiters.swap(m_waiters);
    for (CIcon* waiter : waiters) {
        waiter->CopyFrom(*this);
        waiter->m_pAlias = nullptr;
        waiter->RepaintWindow();
    }
}

bool CIcon::ReadImageItem(CQMMSG* record) {
    m_nState = kLoaded;
    return record && ReadReply(record);
}

bool CIcon::ReadReply(CQMMSG* record) {
    m_pImage.reset();
    m_scaled.clear();
    std::int32_t format = kNoImageFormat;
    if (!record->GetInt(&format)) return false;
    if (format == kNoImageFormat) return true;
    m_nFormat = format;
    std::int32_t size = 0;
    // The length is checked against the bytes the record really holds.
    if (!record->GetInt(&size) || size < 0 || size > record->DataSize() - record->Position()) return false;
    const std::uint8_t* data = record->DataAtPosition();
    // Whatever follows the item starts behind its padded bytes.
    record->GetData(nullptr, size);
    switch (format) {
        case kFormatGif: m_pImage = DecodeGif(data, size, 1, 0); break;
        case kFormatJpeg: m_pImage = DecodeJpegIcon(data, size); break;
        case kFormatPng:
            m_pImage = LoadPNGImage(data, size, m_dwVariant);
            ApplyVariant();
            break;
        default: QMAssert("icon", 855, 1); return true;
    }
    // A large picture is halved until it is small enough for the panel's memory.
    while (m_pImage && m_pImage->m_width * m_pImage->m_height > kMaxPixels)
        m_pImage = ScaleIconImage(m_pImage.get(), m_pImage->m_width / 2, m_pImage->m_height / 2);
    return true;
}

std::unique_ptr<CDIBDC> CIcon::DecodeJpegIcon(const std::uint8_t* data, int size) const {
    int width = 0, height = 0;
    if (!GetJpegSize(data, size, width, height) || !IsPictureSizeAllowed(width, height)) return nullptr;
    auto image = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, 0);
    if (!DecodeJpeg(data, size, image->GetPixelAddress(0, 0), image->GetRowPixels(), height, 1)) return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *image->GetAlphaAddress(x, y) = JpegAlpha(*image->GetPixelAddress(x, y));
    return image;
}

void CIcon::ApplyVariant() {
    auto* alpha = m_pImage ? static_cast<CAlphaDIBDC*>(m_pImage->GetAlphaDIB()) : nullptr;
    if (!alpha || !g_pTheme) return;
    const int look = g_pTheme->Metric(27);
    if ((m_dwVariant & kVariantTinted) && (look & 0x10)) {
        if (look & 0x20)
            alpha->FillRect(g_pTheme->Colour(40), 0, 0, alpha->m_width, alpha->m_height);  // a silhouette
        else
            alpha->TintToColor(g_pTheme->Colour(40));
    } else if ((m_dwVariant & kVariantFaded) && (look & 0x40)) {
        alpha->FillRect(g_pTheme->Colour(61), 0, 0, alpha->m_width, alpha->m_height);
        alpha->FadeAlpha(g_pTheme->Metric(43));
    }
}

void CIcon::RepaintWindow() {
    CQMWindow* window = m_pRepaintWindow;
    if (!window || !g_pMainWnd || !g_pMainWnd->IsSelfOrDescendant(window)) return;
    if (window->DeferPaint() == 0 && window->IsShown()) window->PaintNow(0);
}

bool CIcon::WaitForImage() {
    if (m_pAlias) {
        m_pAlias->WaitForImage();
        return m_nState == kLoaded;
    }
    if (m_nState == kNotRequested) Request();
    const std::uint32_t start = platform::TickCount();
    while (m_nState == kPending) {
        CQMServer* server = GetServer();
        if (!server || !server->IsConnected() || TicksSince(start) > kWaitLimitMs) return false;
        const int pumped = server->ProcessMessages(nullptr, ID(), 10);
        if (pumped == 0) {
            Unregister();
            m_nState = kFailed;
            return false;
        }
        if (pumped == 1) platform::Sleep(0);
    }
    return m_nState == kLoaded;
}

void CIcon::AddWaiter(CIcon* icon) {
    if (m_nState == kNotRequested) Request();
    m_waiters.push_back(icon);
}

void CIcon::RemoveWaiter(CIcon* icon) { std::erase(m_waiters, icon); }

void CIcon::Flush() {
    Unregister();
    DeleteImage();
    m_nState = kNotRequested;
}

void CIcon::DeleteImage() {
    m_pImage.reset();
    m_scaled.clear();
}

CDIBDC* CIcon::GetAlphaImage() const { return m_pImage ? m_pImage->GetAlphaDIB() : nullptr; }

void CIcon::CopyFrom(const CIcon& other) {
    DeleteImage();
    Unregister();
    m_strName = other.m_strName;
    m_pImage = other.m_pImage ? other.m_pImage->Clone(-1) : nullptr;
    m_nState = other.m_nState;
    m_dwVariant = other.m_dwVariant;
    m_nFormat = other.m_nFormat;
    if (other.m_pAlias) other.m_pAlias->AddWaiter(this);
}

CIcon* CIcon::Clone(const CIcon& other) {
    auto* icon = new CIcon;
    icon->CopyFrom(other);
    return icon;
}

CDIBDC* CIcon::FindScaled(int w, int h, COLORREF key, int flags) {
    CIcon& owner = m_pAlias ? *m_pAlias : *this;
    for (ScaledCopy& entry : owner.m_scaled)
        if (entry.width == w && entry.height == h && entry.key == key && entry.flags == flags) return entry.image.get();
    return nullptr;
}

std::unique_ptr<CDIBDC> CIcon::MakeScaled(int w, int h, COLORREF key, int flags) {
    CIcon& owner = m_pAlias ? *m_pAlias : *this;
    std::unique_ptr<CDIBDC> copy = ScaleIconImage(owner.m_pImage.get(), w, h);
    if (!copy) return nullptr;
    if ((flags & kDrawDisabled) && copy->GetAlphaPlane())
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* alpha = copy->GetAlphaAddress(x, y);
                *alpha = static_cast<std::uint8_t>(*alpha * 25 / 100);
            }
    if (flags & kDrawOnKeyColour) copy->FlattenAlpha(key);
    return copy;
}

CDIBDC* CIcon::FindOrMakeScaled(int w, int h, COLORREF key, int flags) {
    if (CDIBDC* kept = FindScaled(w, h, key, flags)) return kept;
    std::unique_ptr<CDIBDC> copy = MakeScaled(w, h, key, flags);
    if (!copy) return nullptr;
    CIcon& owner = m_pAlias ? *m_pAlias : *this;
    if (static_cast<int>(owner.m_scaled.size()) >= kScaledCopyLimit) owner.m_scaled.pop_front();
    owner.m_scaled.push_back({w, h, key, flags, std::move(copy)});
    return owner.m_scaled.back().image.get();
}

void CIcon::DrawErased(CQMWindow* window, CQMDC* dc, int x, int y, int w, int h) {
    CIcon& owner = m_pAlias ? *m_pAlias : *this;
    std::unique_ptr<CDIBDC> copy = ScaleIconImage(owner.m_pImage.get(), w, h);
    auto* shape = copy ? static_cast<CAlphaDIBDC*>(copy->GetAlphaDIB()) : nullptr;
    if (!shape) return;
    // Placed where the icon stands, so that the background lands on the copy's own pixels.
    shape->SetOrigin(-x, -y);
    window->EraseRect(shape, x, y, w, h, window->GetBackdrop());
    shape->DrawInto(dc, x, y, 0, 0, w, h, 16);
}

void CIcon::DrawScaled(CQMDC* dc, CDIBDC* copy, int x, int y, int flags, int opacity) {
    auto* alpha = static_cast<CAlphaDIBDC*>(copy->GetAlphaDIB());
    if ((flags & kDrawOnKeyColour) || !alpha) {
        dc->BltFrom(x, y, copy, 0, 0, copy->m_width, copy->m_height, 0);
    } else if (flags & kDrawIntoTargetImage) {
        const CQMPoint origin = dc->GetOrigin();
        if (CDIBDC* target = dc->GetDIB())
            target->CopyRectWithAlpha(x + origin.x, y + origin.y, copy, 0, 0, copy->m_width, copy->m_height);
    } else {
        alpha->DrawInto(dc, x, y, 0, 0, copy->m_width, copy->m_height, opacity * 16 / 100);
    }
}

bool CIcon::Draw(CQMWindow* window, CQMDC* dc, COLORREF colour, const CQMRect& r, int flags,
                 std::optional<COLORREF> tint, int opacity) {
    const COLORREF key = (flags & kDrawOnKeyColour) ? colour : 0;
    if (m_pAlias && m_pAlias->m_nState == kNotRequested) m_pAlias->Request();
    if (!m_pAlias && m_nState == kNotRequested) Request();
    if ((m_pAlias && m_pAlias->m_nState == kPending) || m_nState == kPending) {
        m_pRepaintWindow = window;
        return false;
    }
    CIcon& owner = m_pAlias ? *m_pAlias : *this;
    if (r.width < 5 || r.height < 5 || !owner.m_pImage || owner.m_nFormat == kFormatNone) return true;
    // Fitted into the rectangle with its aspect kept, centred.
    const double iw = owner.m_pImage->m_width, ih = owner.m_pImage->m_height;
    const double scale = iw / ih > static_cast<double>(r.width) / r.height ? r.width / iw : r.height / ih;
    const int w = static_cast<int>(iw * scale), h = static_cast<int>(ih * scale);
    if (w < 1 || h < 1) return true;
    const int x = r.x + r.width / 2 - w / 2, y = r.y + r.height / 2 - h / 2;
    if ((flags & kDrawEraseShape) && window) {
        DrawErased(window, dc, x, y, w, h);
        return true;
    }
    if (!tint) {
        if (CDIBDC* copy = FindOrMakeScaled(w, h, key, flags)) DrawScaled(dc, copy, x, y, flags, opacity);
        return true;
    }
    CDIBDC* kept = FindScaled(w, h, key, flags);
    std::unique_ptr<CDIBDC> tinted = kept ? kept->Clone(-1) : MakeScaled(w, h, key, flags);
    if (!tinted) return true;
    tinted->TintToColor(*tint);
    DrawScaled(dc, tinted.get(), x, y, flags, opacity);
    return true;
}
