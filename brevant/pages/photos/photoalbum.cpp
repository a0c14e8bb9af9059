/*
 * Reads a nested album tree from one record and keeps the book of image requests for it. The read
 * recurses with one shared Reader, so the picture budget spans all levels. Pictures report sent
 * and ended requests to the album found by GetRoot, and the photo list tests that album's pending
 * count before asking for more. Counting, measuring and releasing walk the same tree.
 */
#include "brevant/pages/photos/photoalbum.h"

#include <algorithm>

#include "brevant/pages/photos/photoitem.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "platform/clock.h"

namespace {
// An album record holds at least its id, an empty name and both counts.
constexpr int kMinAlbumBytes = 16;
// Divided into the bytes left, this bounds a picture count before anything is allocated: with 40
// bytes left, at most 10 named pictures are accepted.
constexpr int kMinNameBytes = 4;
}  // namespace

// What one tree read may still make: a picture without a name takes no bytes of the record, so
// the whole tree shares one budget of pictures.
struct CPhotoAlbum::Reader {
    CQMMSG* record;
    int withNames;
    int picturesLeft;

    int BytesLeft() const { return record->DataSize() - record->Position(); }
};

// Sub-albums never register, so they take no sink id.
CPhotoAlbum::CPhotoAlbum(CPhotoAlbum* parent) : CMessageSink(kNoID), m_pParent(parent) {
    if (m_pParent) return;
    NewID();
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CPhotoAlbum::~CPhotoAlbum() {
    if (!m_pParent)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // A picture destroyed with a request open calls the root's OnRequestEnded. m_inFlight is
    // declared after both arrays and would be destroyed before them, so they are emptied here in
    // the body.
    m_albums.RemoveAll();
    m_items.RemoveAll();
}

bool CPhotoAlbum::ReadTree(CQMMSG* record, int withNames) {
    if (!record) return false;
    Reader reader{record, withNames, kMaxPictures};
    return Read(reader, 0);
}

bool CPhotoAlbum::Read(Reader& reader, int depth) {
    CQMMSG* record = reader.record;
    std::int32_t id = 0, pictures = 0;
    if (!record->GetInt(&id) || !record->GetString(m_strName) || !record->GetInt(&pictures)) return false;
    m_nAlbumID = id;
    if (pictures > 0) {
        const int room = reader.withNames ? reader.BytesLeft() / kMinNameBytes : 0x7FFFFFFF;
        if (pictures > room || pictures > reader.picturesLeft) {
            QMAssert("photoalbum", __LINE__, 1);
            return false;
        }
        // The budget shrinks before sub-albums are read: 60000 pictures here leave 5535 for the
        // albums that follow.
        reader.picturesLeft -= pictures;
        for (int i = 0; i < pictures; ++i) {
            CQMString name;
            if (reader.withNames && !record->GetString(name)) return false;
            m_items.AddTail(new CPhotoItem(this, name, i));
        }
    }
    std::int32_t albums = 0;
    if (!record->GetInt(&albums)) return false;
    if (albums <= 0) return true;
    // The root is depth 0, so an album at depth 31 may hold pictures but no sub-albums.
    if (depth + 1 >= kMaxDepth || albums > reader.BytesLeft() / kMinAlbumBytes) {
        QMAssert("photoalbum", __LINE__, 1);
        return false;
    }
    for (int i = 0; i < albums; ++i) {
        auto* album = new CPhotoAlbum(this);
        // Sub-albums are made as plain CPhotoAlbum, so a derived root's request id reaches deeper
        // levels through this copy.
        album->m_nRequestID = m_nRequestID;
        album->m_nRequestExtra = m_nRequestExtra;
        // Added before its own read, so a failed read leaves the partly filled album in the tree.
        m_albums.AddTail(album);
        if (!album->Read(reader, depth + 1)) return false;
    }
    return true;
}

int CPhotoAlbum::GetFullWidth() const { return g_pMainWnd ? g_pMainWnd->GetWidth() : 0; }
int CPhotoAlbum::GetFullHeight() const { return g_pMainWnd ? g_pMainWnd->GetHeight() : 0; }

int CPhotoAlbum::GetTotalCount() const {
    int total = GetItemCount();
    for (int i = 0; i < GetAlbumCount(); ++i) total += GetAlbum(i)->GetTotalCount();
    return total;
}

CPhotoAlbum* CPhotoAlbum::GetAlbum(int index) const { return static_cast<CPhotoAlbum*>(m_albums.GetAt(index)); }

CPhotoItem* CPhotoAlbum::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return static_cast<CPhotoItem*>(m_items.GetAt(index));
}

int CPhotoAlbum::IndexOf(const CPhotoItem* item) const { return m_items.IndexOf(item); }

void CPhotoAlbum::ReleaseImages() {
    for (CQMArrayItem* i = m_items.Head(); i; i = i->next) static_cast<CPhotoItem*>(i)->FreeImages();
    for (CQMArrayItem* a = m_albums.Head(); a; a = a->next) static_cast<CPhotoAlbum*>(a)->ReleaseImages();
}

std::int64_t CPhotoAlbum::GetMemoryUsage() const {
    std::int64_t total = 0;
    for (CQMArrayItem* i = m_items.Head(); i; i = i->next) total += static_cast<CPhotoItem*>(i)->GetMemoryUsage();
    for (CQMArrayItem* a = m_albums.Head(); a; a = a->next) total += static_cast<CPhotoAlbum*>(a)->GetMemoryUsage();
    return total;
}

void CPhotoAlbum::OnConnectionChanged(int) {
    m_nPendingCount = 0;
    m_inFlight.clear();
}

CPhotoAlbum* CPhotoAlbum::GetRoot() {
    CPhotoAlbum* album = this;
    while (album->m_pParent) album = album->m_pParent;
    return album;
}

void CPhotoAlbum::OnRequestSent(CPhotoItem* item) {
    m_inFlight.push_back({item, platform::TickCount()});
    ++m_nPendingCount;
}

void CPhotoAlbum::OnRequestEnded(CPhotoItem* item) {
    auto it = std::find_if(m_inFlight.begin(), m_inFlight.end(), [item](const InFlight& f) { return f.item == item; });
    if (it == m_inFlight.end()) return;  // forgotten when the link went down
    m_inFlight.erase(it);
    if (m_nPendingCount > 0) --m_nPendingCount;
}

void CPhotoAlbum::ExpireRequests() {
    const std::uint32_t now = platform::TickCount();
    // DropRequest erases from m_inFlight through OnRequestEnded, so the lost items are collected
    // first and dropped after the walk.
    std::vector<CPhotoItem*> lost;
    // The unsigned difference survives a wrap of the tick count: sent at 0xFFFFF000 and now 0x7000
    // gives 32768 ms, which counts as lost.
    for (const InFlight& f : m_inFlight)
        if (now - f.sent >= kRequestLostMs) lost.push_back(f.item);
    for (CPhotoItem* item : lost) item->DropRequest();
}
