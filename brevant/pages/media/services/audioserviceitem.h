#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

class CAudioServiceList;
class CDIBDC;
class CDrillImage;

// One row of an audio service level: its text, the row id as its datum, the list flags that
// say which row buttons it shows and how it is drawn and tapped, and, for rows with a picture,
// the picture it fetches by itself (with its own sink) the first time it is drawn.
class CAudioServiceItem : public CListTextItem, public CMessageSink {
public:
    // List flags; bit b shows row button b.
    static constexpr std::uint32_t kGo = 0x0001;
    static constexpr std::uint32_t kAdd = 0x0002;
    static constexpr std::uint32_t kPlay = 0x0004;
    static constexpr std::uint32_t kKeypad = 0x0008;
    static constexpr std::uint32_t kImage = 0x0010;
    static constexpr std::uint32_t kSpaceAbove = 0x0020;
    static constexpr std::uint32_t kSpaceBelow = 0x0040;
    static constexpr std::uint32_t kMasked = 0x0080;
    static constexpr std::uint32_t kOpensKeypad = 0x0100;
    static constexpr std::uint32_t kOpens = 0x0200;
    static constexpr std::uint32_t kHeading = 0x0400;
    static constexpr std::uint32_t kRowButtons = 0x000F;

    CAudioServiceItem(CAudioServiceList* list, const CQMString& text, std::int32_t id, int indent);
    ~CAudioServiceItem() override;

    // The list flags of the service's row flags (the low 16 bits of a listing's flags word) for
    // the row at index of a listing of count rows: play and add trade places, a plain container
    // opens on a tap, a search row opens the keypad and keeps only its masked bit, the last row
    // of two or more gets the space below.
    static std::uint32_t TranslateFlags(std::uint32_t serviceFlags, int index, int count);

    std::int32_t GetId() const { return m_nId; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    void SetFlags(std::uint32_t flags);
    int GetIndent() const { return m_nIndent; }
    int GetLineCount() const { return m_nLines; }
    void SetLineCount(int lines) { m_nLines = lines; }
    // The text typed in the keypad popup; taking it clears it from the row.
    void SetSearchText(const CQMString& text) { m_strSearch = text; }
    CQMString TakeSearchText();

    // The decoded picture, or none: then it is asked for unless a request or data is pending.
    CDrillImage* RequestImage();
    // The picture fitted into w x h, asked for as RequestImage does.
    CDIBDC* GetImage(int w, int h);
    bool IsImageRequested() const { return m_bImageRequested; }
    bool HasImageData() const { return !m_imageData.empty(); }
    // Decodes held data; true when a picture resulted. The data go either way.
    bool DecodeImage();

    void OnMessage(CQMMSG* record) override;

private:
    void EndImageRequest();

    CAudioServiceList* m_pList;
    std::int32_t m_nId;
    std::uint32_t m_dwFlags = 0;
    int m_nIndent;
    int m_nLines = 1;
    CQMString m_strSearch;
    std::unique_ptr<CDrillImage> m_pImage;
    bool m_bImageRequested = false;
    std::vector<std::uint8_t> m_imageData;
    std::int32_t m_nImageType;
};
