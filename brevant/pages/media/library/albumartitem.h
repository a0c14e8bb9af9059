#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/idletask.h"
#include "common/messagesink.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CAlbumArtList;
class CAlbumArtRow;
class CDIBDC;
class CQMDC;

// One album of the album art list: a placeholder until its own answer (4067) brings the title,
// a second line and the cover, which the main window's task queue turns into a small thumbnail.
// The thumbnail and an unanswered request are given up when the album's row scrolls far away.
class CAlbumArtItem : public CMessageSink, public CIdleTask {
public:
    static constexpr std::int16_t kMsgRowRequest = 4066;
    static constexpr std::int16_t kMsgRowReply = 4067;
    static constexpr int kThumbSize = 50;
    static constexpr int kAllWithArt = 15;

    CAlbumArtItem(CAlbumArtList* list, int index, char16_t initial, int sourceID);
    ~CAlbumArtItem() override;

    // Sends the album's request unless the list has its most requests unanswered.
    bool Request();
    // Gives up the thumbnail or the unanswered request; true when it held one. Art waiting for
    // its decoding stays.
    bool Release();
    // The link went down: the request will not be answered.
    void ForgetRequest();

    void OnMessage(CQMMSG* record) override;
    void Run(CDecodeProgress* progress) override;
    // A cover as the list shows it: decoded small when the cover is large, then fitted to the
    // thumbnail square with a bevel; none for data that does not decode.
    static std::unique_ptr<CDIBDC> MakeThumbnail(const std::uint8_t* data, int size, CDecodeProgress* progress);

    // Paints the picture box and the two lines of text in place.
    void Draw(CQMDC* dc, const CQMRect& place);

    void SetRow(CAlbumArtRow* row) { m_pRow = row; }
    CDIBDC* GetImage() const { return m_pImage.get(); }
    const CQMString& GetTitle() const { return m_strTitle; }
    const CQMString& GetSecondLine() const { return m_strSecondLine; }
    const CQMString& GetShownTitle() const { return m_strShown; }
    int IsTextLoaded() const { return m_bTextLoaded; }
    int HasArt() const { return m_bHasArt; }
    int IsRequestOutstanding() const { return m_bOutstanding; }
    int GetAlbumIndex() const { return m_nIndex; }
    std::int32_t GetEntryID() const { return m_nID; }
    std::int32_t GetSecondID() const { return m_nSecondID; }
    std::int32_t GetValue() const { return m_nValue; }

private:
    void Unregister();
    void Changed();
    void TakeArt(CQMMSG* record);

    CAlbumArtList* m_pList;
    CAlbumArtRow* m_pRow = nullptr;
    std::unique_ptr<CDIBDC> m_pImage;
    CQMString m_strTitle;
    CQMString m_strSecondLine;
    CQMString m_strShown;
    std::vector<std::uint8_t> m_art;
    int m_bHasArt = 0;
    int m_bTextLoaded = 0;
    std::int32_t m_nID = 0;
    std::int32_t m_nSecondID = 0;
    std::int32_t m_nValue = 0;
    int m_nIndex;
    int m_nSourceID;
    int m_bOutstanding = 0;
    int m_bRegistered = 0;
    int m_bTaskQueued = 0;
};
