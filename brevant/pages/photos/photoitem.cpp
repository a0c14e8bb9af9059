/*
 * Fetches a picture from the controller, decodes it and tells its observers. RequestImage
 * registers the item and sends the request; OnMessage ends that request and stores the JPEG bytes;
 * Run decodes them from the main window's task queue, or at once when there is no window. The full
 * picture is a child item with its own request, bytes and image, so freeing, measuring and
 * detaching pass on to the child. Each request begun or ended is also reported to the root album.
 */
#include "brevant/pages/photos/photoitem.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/decodeprogress.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/pages/photos/imageobserver.h"
#include "brevant/pages/photos/photoalbum.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {

constexpr int kReplyHeadBytes = 8;

// Passes the main window's progress on and remembers whether it stopped the decode: after a stop
// the item may be gone.
class WatchedProgress : public CDecodeProgress {
public:
    explicit WatchedProgress(CDecodeProgress* inner) : m_pInner(inner) {}
    bool Continue(int done, int total) override {
        // Without an inner progress the decode is never stopped.
        if (!m_pInner || m_pInner->Continue(done, total)) return true;
        stopped = true;
        return false;
    }
    bool stopped = false;

private:
    CDecodeProgress* m_pInner;
};

int LevelBit(int level) { return level == CPhotoItem::kLevelThumb ? 1 : 2; }

}  // namespace

// Items are made by the thousand: each takes a sink id only while it asks for a picture.
CPhotoItem::CPhotoItem(CPhotoAlbum* album, const CQMString& name, int index)
    : CMessageSink(kNoID), m_pAlbum(album), m_nIndex(index), m_nLevel(kLevelThumb), m_strName(name),
      m_dwCreated(platform::TickCount()) {}

CPhotoItem::CPhotoItem(CPhotoItem* parent)
    : CMessageSink(kNoID), m_pParent(parent), m_pAlbum(parent->m_pAlbum), m_nIndex(parent->m_nIndex),
      m_nLevel(kLevelFull), m_strName(parent->m_strName), m_dwCreated(platform::TickCount()) {}

CPhotoItem::~CPhotoItem() {
    // The root is reached through m_pAlbum, so the album and its parents must still exist when an
    // item with an open request is destroyed.
    if (m_nRequestState) m_pAlbum->GetRoot()->OnRequestEnded(this);
    Unregister();
    CancelTask();
}

CPhotoItem* CPhotoItem::LevelItem(int level) {
    if (level != kLevelFull) return this;
    CPhotoItem* item = this;
    // Asking for the full level, even just through GetImage, makes the child item on first use.
    while (item->m_nLevel < kLevelFull) {
        if (!item->m_pChild) item->m_pChild.reset(new CPhotoItem(item));
        item = item->m_pChild.get();
    }
    return item;
}

CDIBDC* CPhotoItem::GetImage(int level) {
    CPhotoItem* item = LevelItem(level);
    // While bytes wait or a decode runs the answer is null, even if an earlier picture is still
    // held.
    return item->IsPending() ? nullptr : item->m_pImage.get();
}

int CPhotoItem::RequestImage(int level, CImageObserver* observer) {
    CPhotoItem* item = LevelItem(level);
    if (item->m_pImage || item->IsPending() || item->m_nRequestState) return 0;
    item->SendRequest();
    if (observer) item->AddSink(observer);
    return 1;
}

void CPhotoItem::SendRequest() {
    const int bit = LevelBit(m_nLevel);
    if (m_nRequestState & bit) return;
    const bool thumb = m_nLevel == kLevelThumb;
    const int width = thumb ? m_pAlbum->GetThumbWidth() : m_pAlbum->GetFullWidth();
    const int height = thumb ? m_pAlbum->GetThumbHeight() : m_pAlbum->GetFullHeight();
    // The id must exist before the send, since it travels in the request. An item still registered
    // after a lost link reuses its id.
    if (!m_bRegistered)
        if (CQMServer* server = GetServer()) {
            NewID();
            server->AddSink(this);
            m_bRegistered = 1;
        }
    SendInts(ID(), static_cast<std::int16_t>(m_pAlbum->GetRequestID()),
             {ID(), width, height, m_pAlbum->GetAlbumID(), m_nIndex, m_pAlbum->GetRequestExtra()});
    m_nRequestState = bit;
    m_pAlbum->GetRoot()->OnRequestSent(this);
}

void CPhotoItem::EndRequest() {
    const int wasRequested = m_nRequestState;
    m_nRequestState = 0;
    Unregister();
    if (wasRequested) m_pAlbum->GetRoot()->OnRequestEnded(this);
}

void CPhotoItem::DropRequest() {
    if (m_nRequestState) EndRequest();
}

void CPhotoItem::Unregister() {
    if (!m_bRegistered) return;
    m_bRegistered = 0;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPhotoItem::CancelTask() {
    m_bTaskQueued = 0;
    if (g_pLiveMainWnd) g_pLiveMainWnd->CancelTasks(this);
}

void CPhotoItem::OnMessage(CQMMSG* record) {
    if (!record || record->MessageID() != kMsgImage) return;
    std::int32_t first = 0, second = 0;
    const bool whole = record->GetInt(&first) && record->GetInt(&second);
    m_pending.clear();
    // The request ends on arrival, not after the decode, so the root's slot is free for another
    // picture while these bytes wait their turn.
    EndRequest();
    if (!whole) {
        // A broken answer ends the request like an unreadable picture: the item stays empty.
        QMAssert("photoitem", __LINE__, 1);
        Broadcast(0, 0);
        return;
    }
    // With no observer the bytes are dropped; the request has already ended, so the picture can be
    // asked for again.
    if (!HasSinks()) return;
    // The head is the two integers read above: a 20-byte record leaves 12 bytes of JPEG. A record
    // of 8 bytes leaves m_pending empty but still goes on to Run.
    const int size = record->DataSize() - kReplyHeadBytes;
    if (size > 0) m_pending.assign(record->Data() + kReplyHeadBytes, record->Data() + kReplyHeadBytes + size);
    if (!g_pLiveMainWnd) {
        Run(nullptr);
        return;
    }
    if (m_bTaskQueued) return;  // the queued decode takes the new bytes
    m_bTaskQueued = 1;
    g_pLiveMainWnd->QueueTask(this);
}

void CPhotoItem::OnConnectionChanged(int) {
    // The requests went with the old link; the sink stays registered until the item next asks
    // or goes, since the connection is walking its sinks now.
    m_nRequestState = 0;
}

void CPhotoItem::Run(CDecodeProgress* progress) {
    // Cleared before the decode, so an answer arriving while messages are pumped can queue a
    // decode of its own.
    m_bTaskQueued = 0;
    // The decode pumps messages: an answer or a free meanwhile must not pull the bytes away.
    const std::vector<std::uint8_t> jpeg = std::move(m_pending);
    m_pending.clear();
    if (!HasSinks()) return;
    int width = 0, height = 0;
    const int size = static_cast<int>(jpeg.size());
    if (GetJpegSize(jpeg.data(), size, width, height) && IsPictureSizeAllowed(width, height)) {
        // The old picture goes before the new one is allocated, so the two never take memory
        // together.
        m_pImage.reset();
        auto image = std::make_unique<CDIBDC>(width, height);
        WatchedProgress watch(progress);
        // Makes IsPending true, so a GetImage or RequestImage from a pumped message gets null or 0
        // instead of a half-decoded picture or a second request.
        m_bDecoding = 1;
        const bool decoded =
            DecodeJpegWithProgress(jpeg.data(), size, image->GetPixelAddress(0, 0), image->GetRowPixels(), height, 0, 0, 0, 0,
                                   &watch);
        // Only locals may be touched from the stop on, because this item may no longer exist; that
        // is why the flag is read from watch.
        if (watch.stopped) return;  // freed or deleted meanwhile
        m_bDecoding = 0;
        if (decoded) m_pImage = std::move(image);
    }
    // Reached after a failed decode too. The album hears of it before the observers do.
    m_pAlbum->OnImageLoaded(m_nLevel, this);
    Broadcast(0, 0);
}

int CPhotoItem::FreeImages() {
    // Worked out before the fields are cleared, so a waiting or running decode counts as freed
    // even without a finished picture.
    int freed = m_pImage || !m_pending.empty() || m_bDecoding;
    m_bDecoding = 0;
    m_pImage.reset();
    CancelTask();
    m_pending.clear();
    Unregister();
    if (m_nRequestState) {
        m_nRequestState = 0;
        m_pAlbum->GetRoot()->OnRequestEnded(this);
    }
    // The child is freed whatever this level held; its result can raise the answer to 1 but not
    // lower it.
    if (m_pChild && m_pChild->FreeImages()) freed = 1;
    return freed;
}

std::int64_t CPhotoItem::GetMemoryUsage() const {
    std::int64_t usage = 0;
    // Two bytes a pixel: 160 row pixels by 120 lines give 38400 bytes. The cast widens the product
    // before it can overflow an int.
    if (m_pImage)
        usage = static_cast<std::int64_t>(m_pImage->GetRowPixels()) * m_pImage->m_height * 2;
    if (m_pChild) usage += m_pChild->GetMemoryUsage();
    return usage;
}

void CPhotoItem::RemoveSink(CObjectSink* observer) {
    CSinkServer::RemoveSink(observer);
    if (m_pChild) m_pChild->RemoveSink(observer);
}
