/*
 * Asks the server for a camera's small pictures and turns them into a framed tile image. Start
 * sends the request, OnMessage acknowledges each frame and stores it in one buffer, and Run
 * decodes it later as a main window task; Draw then paints from a scaled copy that it keeps
 * between calls. m_nWaiting links the two halves: above 0 it means that a frame is stored and not
 * yet taken by Run. The object can be destroyed while Run is decoding, which is what m_pAlive is
 * for.
 */
#include "brevant/pages/video/camerasnapshot.h"

#include <cstring>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/video/cameratabitem.h"
#include "brevant/pages/video/turnpicture.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kStartConstant = 7;
constexpr int kFrameColour = 4;

}  // namespace

// A tile 200 wide still gets the small stream, one of 201 the large one. The sink is registered
// before Start, so that it is in place when the first frame comes.
CCameraSnapshot::CCameraSnapshot(CCameraTabItem* entry, int size)
    : m_pEntry(entry), m_nWidth(size > kLargeTile ? 320 : 160), m_nHeight(size > kLargeTile ? 240 : 120),
      m_nSizeFlag(size > kLargeTile ? 1 : 0) {
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bSinkRegistered = 1;
    }
    Start(1);
}

CCameraSnapshot::~CCameraSnapshot() {
    *m_pAlive = 0;
    // The main window's queue holds a plain pointer to this object, so a waiting task must be
    // taken out before the object goes.
    if (g_pLiveMainWnd) g_pLiveMainWnd->CancelTasks(this);
    SendInts(ID(), kMsgStop, {m_pEntry->cameraId, ID()});
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CCameraSnapshot::SetInitialImage(std::unique_ptr<CDIBDC> picture) {
    if (!picture) return;
    m_pPicture = std::move(picture);
    // The scaled copy was made from the previous picture, so Draw has to make it again.
    m_bScaledValid = 0;
}

// Messages go out only when the state changes, so repeated calls with the same value send nothing.
void CCameraSnapshot::Start(int on) {
    if (on && !m_bRunning) {
        SendInts(ID(), kMsgStart, {m_pEntry->cameraId, ID(), m_nWidth, m_nHeight, kStartConstant, m_nSizeFlag});
        m_bRunning = 1;
    } else if (!on && m_bRunning) {
        SendInts(ID(), kMsgStop, {m_pEntry->cameraId, ID()});
        m_bRunning = 0;
    }
}

void CCameraSnapshot::OnConnectionChanged(int connected) {
    if (!connected || !m_bRunning) return;
    // Start does nothing for a stream marked as running, so the mark is cleared to make it send
    // the request again. A stream that was stopped stays stopped.
    m_bRunning = 0;
    Start(1);
}

void CCameraSnapshot::OnMessage(CQMMSG* record) {
    if (!record || (record->MessageID() != kMsgFrame && record->MessageID() != kMsgFrameTurned)) return;
    // Read before m_nWaiting is overwritten below. A frame that arrives while another waits
    // replaces it and uses the task already queued.
    const bool waiting = m_nWaiting > 0;
    // Sent even for a frame without data, and it carries the size of the whole message, not just
    // of the picture.
    SendInts(ID(), kMsgAck, {record->MessageSize()});
    const int size = record->DataSize();
    if (size <= 0) return;
    // The buffer only grows, with room to spare: a frame of 30000 bytes makes it 50000, and later
    // frames up to that size need no new allocation.
    if (static_cast<int>(m_buffer.size()) < size) m_buffer.assign(static_cast<std::size_t>(size) + kSlack, 0);
    std::memcpy(m_buffer.data(), record->Data(), static_cast<std::size_t>(size));
    m_nWaiting = size;
    m_bTurned = record->MessageID() == kMsgFrameTurned;
    if (!waiting && g_pLiveMainWnd) g_pLiveMainWnd->QueueTask(this);
}

// A frame whose size cannot be read is dropped, so that the next one is queued again. The decode
// reads its own copy into a picture of its own: the main loop runs between its rows.
void CCameraSnapshot::Run(CDecodeProgress* progress) {
    const std::vector<std::uint8_t> jpeg(m_buffer.begin(), m_buffer.begin() + m_nWaiting);
    // Copied like the data, because a frame arriving during the decode may change the member.
    const int turned = m_bTurned;
    m_nWaiting = 0;
    int w = 0, h = 0;
    if (jpeg.empty() || !GetJpegSize(jpeg.data(), static_cast<int>(jpeg.size()), w, h) || w <= 0 || h <= 0) return;
    std::unique_ptr<CDIBDC> picture;
    if (m_pPicture && m_pPicture->m_width == w && m_pPicture->m_height == h)
        picture = std::move(m_pPicture);
    else
        picture = std::make_unique<CDIBDC>(w, h);
    const std::shared_ptr<int> alive = m_pAlive;
    const bool decoded = DecodeJpegWithProgress(jpeg.data(), static_cast<int>(jpeg.size()), picture->GetPixelAddress(0, 0),
                                                picture->GetRowPixels(), h, 0, 0, turned, 0, progress);
    // The local copy of the pointer keeps the flag itself in existence after the destructor has
    // set it to 0. From here on members may be used only if it is still 1.
    if (!*alive) return;
    if (turned && decoded) MirrorColumns(picture->GetPixelAddress(0, 0), picture->GetRowPixels(), {0, 0, w, h});
    if (!m_pPicture) m_pPicture = std::move(picture);
    if (!decoded) return;
    m_bScaledValid = 0;
    if (m_pEntry->item) m_pEntry->item->InvalidateAll();
}

int CCameraSnapshot::Draw(CQMDC* dc, const CQMRect& rect) {
    if (!m_pPicture || !dc || rect.IsEmpty()) return 0;
    // A new tile size calls for a new bitmap and so for new scaling. Otherwise the picture is
    // scaled once and each further call only copies it.
    if (!m_pScaled || m_pScaled->m_width != rect.width || m_pScaled->m_height != rect.height) {
        m_pScaled = std::make_unique<CDIBDC>(rect.width, rect.height);
        m_bScaledValid = 0;
    }
    if (!m_bScaledValid) {
        CDIBDC::StretchBlt({0, 0, m_pPicture->m_width, m_pPicture->m_height}, {0, 0, rect.width, rect.height},
                           m_pPicture.get(), m_pScaled.get());
        m_bScaledValid = 1;
    }
    dc->BltFrom(rect.x, rect.y, m_pScaled.get(), 0, 0, rect.width, rect.height, 0);
    if (!m_pFrame || m_nFrameWidth != rect.width || m_nFrameHeight != rect.height) {
        const COLORREF colour = CTheme::CurrentColour(kFrameColour);
        m_pFrame = std::make_unique<CRoundRect>(rect.width, rect.height, 0, 1, colour, colour, colour, ~0u, 0);
        m_nFrameWidth = rect.width;
        m_nFrameHeight = rect.height;
    }
    m_pFrame->Draw(dc, rect.x, rect.y);
    return 1;
}
