#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brevant/ui/idletask.h"
#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

class CAudioListBox;
class CDIBDC;

// One row of a long library list. It is made as a placeholder and asks the controller for its
// own entry (4066) only when it is drawn, so a list of thousands of rows costs only what the
// user scrolls past. The answer (4067, or the text alone in 4068) gives up to three columns and,
// for lists with cover art, a JPEG that the main window's task queue decodes off the message path.
class CLBAudioItem : public CListTextItem, public CMessageSink, public CIdleTask {
public:
    static constexpr std::int16_t kMsgRowRequest = 4066;
    static constexpr std::int16_t kMsgRowReply = 4067;
    static constexpr std::int16_t kMsgRowText = 4068;
    static constexpr int kMaxColumns = 3;
    static constexpr int kMaxEntryID = 65534;
    // state flags
    static constexpr std::uint8_t kLoaded = 0x01;
    static constexpr std::uint8_t kRequested = 0x02;
    static constexpr std::uint8_t kTextOnly = 0x04;
    static constexpr std::uint8_t kLinkLost = 0x08;

    // initial 0 makes the "Searching..." placeholder, any other letter "%c...".
    CLBAudioItem(CAudioListBox* list, int kind, int a, int b, int index, char16_t initial);
    ~CLBAudioItem() override;

    // The column's text for drawing; a row neither loaded nor requested asks for itself first.
    // Before the answer column 0 is the placeholder and the others "-" (length left as given).
    const char16_t* GetColumnText(int column, int* length);
    // The text with dots to fit the width, made once; the placeholder before the answer.
    const char16_t* GetFittedText(int width, int* length);
    virtual CQMString GetFullText() const;
    void Request();
    // A row whose text the list already has: loaded, it never asks for its entry.
    void Fill(const CQMString& text);
    // Forgets a queued request that the list dropped: the row asks again when drawn.
    void CancelRequest();

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    // Decodes the cover art (a main-window task).
    void Run(CDecodeProgress* progress) override;

    std::uint8_t GetState() const { return m_nState; }
    int IsLoaded() const { return (m_nState & kLoaded) != 0; }
    int GetKind() const { return m_nKind; }
    std::uint16_t GetEntryID() const { return m_nID; }
    std::uint16_t GetSecondID() const { return m_nSecondID; }
    std::int32_t GetValue() const { return m_nValue; }
    CDIBDC* GetArtImage() const { return m_pArt.get(); }
    int HasArtData() const { return !m_art.empty(); }

private:
    void ReadEntry(CQMMSG* record);
    void SplitColumns(std::u16string text);
    void TakeArt(CQMMSG* record);
    void Unregister();

    std::uint8_t m_nState = 0;
    std::uint8_t m_nKind;
    std::int32_t m_nA;
    std::int32_t m_nB;
    std::uint16_t m_nID = 0;
    std::uint16_t m_nSecondID = 0;
    std::int32_t m_nValue = 0;
    std::u16string m_placeholder;
    std::u16string m_columns[kMaxColumns];
    // Column 0 before it was shortened to its width; kept only when it was.
    std::u16string m_fullFirst;
    int m_bShortened = 0;
    std::u16string m_fitted;
    int m_bFitted = 0;
    std::vector<std::uint8_t> m_art;
    std::unique_ptr<CDIBDC> m_pArt;
    CAudioListBox* m_pList;
    int m_bTaskQueued = 0;
};
