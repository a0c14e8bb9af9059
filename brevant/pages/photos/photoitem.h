#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/qmarray.h"
#include "brevant/core/sink.h"
#include "brevant/ui/idletask.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"

class CDIBDC;
class CImageObserver;
class CPhotoAlbum;

// One picture of an album at one resolution: level 0 the thumbnail, level 1 the full picture,
// made on demand as the thumbnail's child. The item asks the controller for its JPEG, keeps the
// bytes until the main window's task queue decodes them, and tells its observers after every
// decode attempt. Pictures nobody watches are never decoded.
class CPhotoItem : public CQMArrayItem, public CMessageSink, public CSinkServer, public CIdleTask {
public:
    static constexpr std::int16_t kMsgImage = 11000;
    static constexpr int kLevelThumb = 0;
    static constexpr int kLevelFull = 1;

    CPhotoItem(CPhotoAlbum* album, const CQMString& name, int index);
    explicit CPhotoItem(CPhotoItem* parent);
    ~CPhotoItem() override;

    // Level 1 walks to (and makes) the full picture's item; null while nothing is decoded.
    CDIBDC* GetImage(int level);
    // Sends the request of the level's item when it has nothing and asks for nothing yet, and
    // adds the observer; 0 (observer not added) otherwise.
    int RequestImage(int level, CImageObserver* observer);
    // Every level back to empty; 1 when a level held a picture or data.
    int FreeImages();
    std::int64_t GetMemoryUsage() const;
    // Detaches the observer from every level.
    void RemoveSink(CObjectSink* observer) override;
    // The request is given up unanswered: it may be asked again.
    void DropRequest();

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    void Run(CDecodeProgress* progress) override;

    CPhotoAlbum* GetAlbum() const { return m_pAlbum; }
    CPhotoItem* GetParentItem() const { return m_pParent; }
    CPhotoItem* GetChildItem() const { return m_pChild.get(); }
    int GetIndex() const { return m_nIndex; }
    int GetLevel() const { return m_nLevel; }
    const CQMString& GetName() const { return m_strName; }
    int GetRequestState() const { return m_nRequestState; }
    int HasPendingData() const { return !m_pending.empty(); }
    int IsTaskQueued() const { return m_bTaskQueued; }
    std::uint32_t GetCreated() const { return m_dwCreated; }
    int GetHighlight() const { return m_bHighlight; }
    void SetHighlight(int on) { m_bHighlight = static_cast<std::uint8_t>(on != 0); }
    COLORREF GetHighlightColour() const { return m_highlightColour; }
    void SetHighlightColour(COLORREF colour) { m_highlightColour = colour; }

private:
    CPhotoItem* LevelItem(int level);
    // Bytes wait for their decode, or it runs.
    bool IsPending() const { return !m_pending.empty() || m_bDecoding; }
    void SendRequest();
    // The request ends: its bit cleared, the sink unregistered and the root's count lowered.
    void EndRequest();
    void CancelTask();
    void Unregister();

    CPhotoItem* m_pParent = nullptr;
    std::unique_ptr<CPhotoItem> m_pChild;
    CPhotoAlbum* m_pAlbum;
    int m_nIndex;
    int m_nLevel;
    std::vector<std::uint8_t> m_pending;
    std::unique_ptr<CDIBDC> m_pImage;
    CQMString m_strName;
    int m_nRequestState = 0;
    std::uint32_t m_dwCreated;
    std::uint8_t m_bHighlight = 0;
    COLORREF m_highlightColour = RGB(0, 0, 255);
    int m_bTaskQueued = 0;
    // Set while the decode runs, so that a free in its middle counts what it stopped.
    int m_bDecoding = 0;
    int m_bRegistered = 0;
};
