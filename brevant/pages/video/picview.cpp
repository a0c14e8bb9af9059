#include "brevant/pages/video/picview.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/webtab.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/pngload.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/video/picturewindow.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/loadingview.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {

constexpr int kPictureOffset = 8;  // two ints lead the picture's bytes
constexpr int kProgressBar = 25;

int EvenUp(int value) { return (value + 1) & ~1; }

CQMServer* Server() { return GetServer(); }

void SetProgressListener(CReceiveProgress* listener) {
    if (CQMServer* server = Server()) server->Socket()->SetReceiveProgress(listener);
}

// Only links a browser opens as pages, never local files or programs.
bool IsWebLink(const CQMString& link) {
    if (link.GetLength() > CWebTab::kMaxStartPage) return false;
    auto startsWith = [&](const char* prefix, int length) {
        return link.GetLength() > length && link.Left(length).CompareNoCase(CQMString(prefix)) == 0;
    };
    return startsWith("http://", 7) || startsWith("https://", 8);
}

}  // namespace

CPictureControl::CPictureControl(CQMWindow* parent, const CQMRect& rect, const CQMString& name, int type,
                                 int sourceId, int frame)
    : CPopupWnd(parent, rect, CQMString("")),
      m_bFrame(frame),
      m_dwCreated(platform::TickCount()),
      m_nType(type),
      m_nSourceId(sourceId),
      m_name(name) {
    if (parent) SetBackColor(parent->GetFaceColor());
    EndFullScreenRequest();
    if (CQMServer* server = Server()) server->AddSink(this);
    if (m_nType == kTypeNamed || m_nType == kTypeSource || m_nType == kTypeLinked) RequestAtOwnSize();
    if (m_nType == kTypeLinked) SendInts(ID(), kMsgAskLink, {m_nSourceId});
}

CPictureControl::~CPictureControl() {
    if (s_pRequester == this) EndFullScreenRequest();
    if (CQMServer* server = Server()) server->RemoveSink(this);
}

void CPictureControl::EndFullScreenRequest() {
    if (s_pRequester) SetProgressListener(nullptr);
    s_pRequester = nullptr;
}

void CPictureControl::EndStaleRequest() {
    if (s_pRequester && platform::TickCount() - s_dwRequestTick >= kFullScreenWaitMs) EndFullScreenRequest();
}

void CPictureControl::Request(int width, int height) {
    m_dwLastRequest = platform::TickCount();
    switch (m_nType) {
        case kTypeNamed: {
            CQMMSG record(ID(), kMsgNamedPicture);
            record.PutInt(width);
            record.PutInt(height);
            record.PutString(m_name);
            SendToServer(record);
            break;
        }
        case kTypeSource: SendInts(ID(), kMsgSourcePicture, {ID(), m_nSourceId, width, height}); break;
        case kTypeLinked: SendInts(ID(), kMsgLinkedPicture, {ID(), m_nSourceId, width, height}); break;
        default: QMAssert("picview", __LINE__, 1);
    }
}

void CPictureControl::RequestAtOwnSize() { Request(EvenUp(m_width), m_height); }

void CPictureControl::RequestFullScreen() {
    if (!g_pMainWnd) return;
    Request(g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight());
    s_pRequester = this;
    s_dwRequestTick = platform::TickCount();
    SetProgressListener(this);
}

void CPictureControl::OpenLink() {
    if (g_pLiveMainWnd) g_pLiveMainWnd->SetPendingNavigation(kLinkFlags, m_link);
}

CQMRect CPictureControl::ProgressRect() const {
    if (!m_pImage) return {0, 0, 10, 10};
    const int y = std::min(m_height, m_pImage->m_height) - kProgressBar;
    return {5, y, m_pImage->GetWidth() - 10, m_pImage->m_height - y - 5};
}

void CPictureControl::Draw(CQMDC* dc) {
    const COLORREF colour = CTheme::CurrentColour(kFrameColour);
    if (!m_pImage) {
        CRoundRect(m_width, m_height, GetCornerRadius(), 1, colour, m_backColor, colour, ~0u, 0).DrawFrame(dc, 0, 0, 1);
        return;
    }
    if (m_nImageFormat == kFormatPng && m_pImage->GetAlphaPlane()) {
        // Through its alpha onto what lies behind the control.
        CDIBDC flat(m_pImage->m_width, m_pImage->m_height);
        flat.FillRect(m_backColor, 0, 0, flat.m_width, flat.m_height);
        flat.BltWithAlpha(m_pImage.get(), 0, 0, 0, 0, flat.m_width, flat.m_height);
        dc->DrawImage(&flat, 0, 0);
    } else {
        dc->DrawImage(m_pImage.get(), 0, 0);
    }
    if (m_bFrame)
        CRoundRect(m_pImage->m_width, m_pImage->m_height, GetCornerRadius(), 1, colour, m_backColor, colour, ~0u, 0)
            .Draw(dc, 0, 0);
}

int CPictureControl::OnPenDown(int x, int y, int keyState) {
    if (m_pFirstChild) return CPopupWnd::OnPenDown(x, y, keyState);
    if (!m_bShown || !HitTest(x, y)) return 0;
    m_bPressed = 1;
    return 1;
}

int CPictureControl::OnPenUp(int x, int y, int keyState) {
    if (m_pFirstChild) return CPopupWnd::OnPenUp(x, y, keyState);
    if (!m_bPressed) return 0;
    m_bPressed = 0;
    if (!HitTest(x, y)) return 0;
    EndStaleRequest();
    if ((m_nType == kTypeNamed || m_nType == kTypeSource) && !s_pRequester && m_pImage) RequestFullScreen();
    else if (m_nType == kTypeLinked && !m_link.IsEmpty()) OpenLink();
    return 1;
}

int CPictureControl::OnIdle(int busy) {
    if (s_pRequester == this) EndStaleRequest();
    if ((m_nType == kTypeSource || m_nType == kTypeLinked) && platform::TickCount() - m_dwLastRequest > kRefreshMs)
        RequestAtOwnSize();
    return CPopupWnd::OnIdle(busy);
}

void CPictureControl::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgPicture: OnPicture(record); break;
        case kMsgImage: ReadImageRecord(record); break;
        case kMsgLink: ReadLink(record); break;
        case kMsgRepaint:
            if (!m_pImage) Invalidate();
            break;
        case kMsgChanged:
            if (m_nType == kTypeSource || m_nType == kTypeLinked) RequestAtOwnSize();
            break;
        default: break;
    }
}

void CPictureControl::OnReceiveProgress(std::int16_t messageId, std::int16_t, std::int32_t received,
                                        std::int32_t total) {
    if (messageId != kMsgPicture || !m_bShown || total <= 0) return;
    CLoadingView view(this, ProgressRect());
    AddChild(&view);
    view.Show(1, 0);
    view.Continue(static_cast<int>(static_cast<std::uint32_t>(received) * 100u / static_cast<std::uint32_t>(total)),
                  100);
    RemoveChild(&view);
}

void CPictureControl::OnPicture(CQMMSG* record) {
    std::int32_t first = 0, second = 0;
    if (!record->GetInt(&first) || !record->GetInt(&second)) return;
    const int size = record->DataSize() - kPictureOffset;
    const std::uint8_t* jpeg = record->Data() + kPictureOffset;
    int width = 0, height = 0;
    if (size <= 0 || !GetJpegSize(jpeg, size, width, height) || width <= 0 || height <= 0) return;
    if (s_pRequester == this) ShowFullScreen(jpeg, size, width, height);
    else ShowInPlace(jpeg, size, width, height);
}

void CPictureControl::ShowFullScreen(const std::uint8_t* jpeg, int size, int width, int height) {
    EndFullScreenRequest();
    auto picture = std::make_unique<CDIBDC>(width, height);
    bool decoded = false;
    {
        CLoadingView view(this, ProgressRect());
        AddChild(&view);
        view.Show(1, 0);
        decoded = DecodeJpegWithProgress(jpeg, size, picture->LockBits(), picture->GetWidth(), picture->m_height, 0,
                                         0, 0, 0, &view);
        RemoveChild(&view);
    }
    Invalidate();
    if (!decoded || !g_pMainWnd) return;
    g_pMainWnd->ClosePopup(1);
    g_pMainWnd->SetBarMode(0);
    CQMRect place{0, 0, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight()};
    place.CenterDownTo(width, height);
    auto* window = new CPictureWindow(g_pMainWnd, place, std::move(picture));
    g_pMainWnd->OpenPopup(window, place, GetScreenRect(), 1);
}

void CPictureControl::ShowInPlace(const std::uint8_t* jpeg, int size, int width, int height) {
    // A picture that fails to decode leaves the one shown.
    auto picture = std::make_unique<CDIBDC>(EvenUp(width), height);
    if (!DecodeJpeg(jpeg, size, picture->LockBits(), picture->GetWidth(), picture->m_height, 1)) return;
    if (std::abs(picture->GetWidth() - m_width) > kScaleSlack || std::abs(picture->m_height - m_height) > kScaleSlack)
        picture = picture->CreateScaledCopy(EvenUp(m_width), m_height, 0);
    if (!picture) return;
    m_pImage = std::move(picture);
    Invalidate();
}

void CPictureControl::ReadImageRecord(CQMMSG* record) {
    std::int32_t format = 0, count = 0;
    CQMString unused;
    if (!record->GetInt(&format) || !record->GetString(unused) || !record->GetInt(&count)) return;
    if (count < 0 || count > record->DataSize() - record->Position()) {
        QMAssert("picview", __LINE__, 1);
        return;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    if (count > 0 && !record->GetData(bytes.data(), count)) return;
    std::unique_ptr<CDIBDC> picture;
    if (format == kFormatJpeg) {
        int width = 0, height = 0;
        if (!GetJpegSize(bytes.data(), count, width, height) || width <= 0 || height <= 0) return;
        picture = std::make_unique<CDIBDC>(width, height);
        if (!DecodeJpeg(bytes.data(), count, picture->LockBits(), picture->GetWidth(), picture->m_height, 1)) return;
    } else if (format == kFormatPng) {
        picture = LoadPNGImage(bytes.data(), count, 0);
        if (!picture) return;
    } else {
        m_pImage.reset();
        m_nImageFormat = format;
        return;
    }
    // The alpha of a PNG scales with its colours.
    picture = ScaleIconImage(picture.get(), m_width, m_height, false);
    if (!picture) return;
    m_pImage = std::move(picture);
    m_nImageFormat = format;
    Invalidate();
}

void CPictureControl::ReadLink(CQMMSG* record) {
    CQMString link;
    if (!record->GetString(link)) return;
    if (!IsWebLink(link)) {
        QMAssert("picview", __LINE__, 1);
        return;
    }
    m_link = link;
}
