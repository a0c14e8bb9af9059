#pragma once
#include <array>
#include <memory>

#include "brevant/ui/listwnd.h"

class CAlphaDIBDC;
class CNavLinear;

// A row holding a text: an owned UTF-16 buffer with its terminating 0, none when made from no
// text.
class CListTextItem : public CListItem {
public:
    CListTextItem(int index, const char16_t* text, int length, void* data);
    ~CListTextItem() override;

    virtual void SetText(const CQMString& text);
    virtual CQMString GetText() const;
    const char16_t* GetBuffer() const { return m_pText.get(); }

private:
    void Store(const char16_t* text, int length);

    std::unique_ptr<char16_t[]> m_pText;
};

// The list most pages use: rows of text (one line, or wrapped), an optional icon, the selected
// row's gradient backdrop and shadow, and a status band at the top that fades in while the list
// rests and out while it moves.
class CTextListWnd : public CListWnd {
public:
    static constexpr std::uint32_t kNoShadow = 0x40;
    static constexpr std::uint32_t kWrap = 0x100;
    // Kinds (an item's second reserved field) painted in the colour of its first.
    static constexpr int kOwnColourKinds[] = {1001, 1002, 1004};
    static constexpr int kBandSteps = 8;
    static constexpr std::uint32_t kFadeMs = 500;

    CTextListWnd(CQMWindow* parent, const CQMRect& rect, int commandId);
    ~CTextListWnd() override;

    CListTextItem* AddTextItem(const CQMString& text, void* data);
    void SetStatusText(const CQMString& text) { m_strStatus = text; }
    int GetFadeLevel() const { return m_nLevel; }
    // The band picture of a fade level: none at level 0 or without a band.
    CAlphaDIBDC* GetBandImage(int level);

    void Draw(CQMDC* dc) override;
    void SetReady(int on) override;
    void ScrollTo(CQMDC* dc, int position) override;
    int OnIdle(int arg) override;
    void DrawBackground(CQMDC* dc, int top, int bottom) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    // May draw an icon at the text's left and narrow the text rectangle.
    virtual void DrawItemIcon(CQMDC*, CQMRect&, CListItem*) {}

protected:
    int HasBand() const { return m_nTopBand > 0; }

    std::array<std::unique_ptr<CAlphaDIBDC>, kBandSteps> m_bandImages;
    int m_nLevel = 0;
    CQMString m_strStatus;
    std::unique_ptr<CNavLinear> m_pFade;
};
