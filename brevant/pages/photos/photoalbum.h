#pragma once
#include <cstdint>
#include <vector>

#include "brevant/core/qmarray.h"
#include "common/messagesink.h"
#include "common/qmstring.h"

class CQMMSG;
class CPhotoItem;

// An album of the controller's picture library: its own pictures and its sub-albums, read from
// one album-tree record. Only the root album registers with the connection and counts the image
// requests in flight for the whole tree. Derived kinds (cover art) change the request id, the
// sizes asked for and what happens after a decode.
class CPhotoAlbum : public CQMArrayItem, public CMessageSink {
public:
    static constexpr std::int16_t kMsgImageRequest = 11054;
    static constexpr int kMaxDepth = 32;
    // Unnamed pictures take no bytes of the record: the tree holds at most this many.
    static constexpr int kMaxPictures = 65535;
    // A request unanswered this long counts as lost and is asked again.
    static constexpr std::uint32_t kRequestLostMs = 30000;

    explicit CPhotoAlbum(CPhotoAlbum* parent);
    ~CPhotoAlbum() override;

    // Reads the album's tree record, names of pictures only when withNames is set. Counts are
    // bounded by what the record can hold and the nesting by kMaxDepth; reading stops at the first
    // failed read, keeping the albums and pictures read so far. False when the record was cut
    // short or refused.
    bool ReadTree(CQMMSG* record, int withNames);

    virtual int GetThumbWidth() const { return 160; }
    virtual int GetThumbHeight() const { return 120; }
    virtual int GetFullWidth() const;
    virtual int GetFullHeight() const;
    CQMArray& GetItems() { return m_items; }
    int GetAlbumCount() const { return m_albums.GetCount(); }
    int GetItemCount() const { return m_items.GetCount(); }
    int GetTotalCount() const;
    CPhotoAlbum* GetAlbum(int index) const;
    CPhotoItem* GetItem(int index) const;
    void ReleaseImages();
    std::int64_t GetMemoryUsage() const;
    void FreeAllImages() { ReleaseImages(); }
    int IndexOf(const CPhotoItem* item) const;
    // Called after every decode attempt of a picture of the album.
    virtual void OnImageLoaded(int /*level*/, CPhotoItem* /*item*/) {}

    void OnConnectionChanged(int state) override;

    CPhotoAlbum* GetParent() const { return m_pParent; }
    CPhotoAlbum* GetRoot();
    const CQMString& GetName() const { return m_strName; }
    int GetAlbumID() const { return m_nAlbumID; }
    int GetRequestID() const { return m_nRequestID; }
    int GetRequestExtra() const { return m_nRequestExtra; }
    int GetPendingCount() const { return m_nPendingCount; }

    // The root's book of requests in flight: the pending count is their number.
    void OnRequestSent(CPhotoItem* item);
    void OnRequestEnded(CPhotoItem* item);
    // Requests older than kRequestLostMs are given up, so that they can be asked again.
    void ExpireRequests();

protected:
    void SetAlbumID(int id) { m_nAlbumID = id; }

    int m_nRequestID = kMsgImageRequest;
    int m_nRequestExtra = 0;

private:
    struct Reader;
    bool Read(Reader& reader, int depth);

    CPhotoAlbum* m_pParent;
    CQMString m_strName;
    int m_nAlbumID = -1;
    CQMArray m_items;
    CQMArray m_albums;
    int m_nPendingCount = 0;
    struct InFlight {
        CPhotoItem* item;
        std::uint32_t sent;
    };
    std::vector<InFlight> m_inFlight;
};
