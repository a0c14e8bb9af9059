#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CAlphaDIBDC;
class CNavRectMove;
class CQM3DButton;

// A bar of equal-width flat icon buttons, one of them selected, with a lit highlight that glides
// to the button touched; the bar tells its owner with one command. The buttons are the bar's own,
// not children: they are drawn into a normal and a lit picture of the whole bar, made at the first
// drawing and kept (buttons added later show only when the pictures are made anew).
class CSideBar : public CQMWindow {
public:
    static constexpr int kMaxValues = 32;
    static constexpr std::uint32_t kGlideMs = 250;
    static constexpr int kIconLayout = 0x36;
    static constexpr int kBackgroundPercent = 30;

    // owner receives commandId when a touch changes the selection.
    CSideBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, int commandId);
    ~CSideBar() override;

    CQM3DButton* AddButton(const CQMString& text, const CQMString& iconName);
    // Only the first kMaxValues buttons keep a value; later ones read 0.
    CQM3DButton* AddButtonWithValue(const CQMString& text, const CQMString& iconName, int value);
    // Sends no command.
    void Select(int index, int animate);
    int GetSelectedIndex() const { return m_nSelected; }
    // 0 for a selection outside the value table.
    int GetSelectedValue() const;
    // -1 when no button has it.
    int FindValue(int value) const;
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CQM3DButton* GetButton(int index) const;
    const CQMRect& GetHighlightRect() const { return m_highlight; }
    bool IsGliding() const { return m_pMotion != nullptr; }

    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;

    virtual void DrawButtons(CDIBDC* picture);
    // Column index of the buttons over the client rectangle; empty without buttons.
    virtual CQMRect GetButtonRect(int index) const;
    // True when the hook drew the button itself.
    virtual bool DrawButtonHook(CDIBDC* /*picture*/, CQM3DButton* /*button*/, int /*index*/, const CQMRect& /*rect*/) {
        return false;
    }

protected:
    int ValueAt(int index) const;
    // A picture of the bar's size at its place holding what lies behind the bar.
    std::unique_ptr<CDIBDC> MakeBackground();
    void MakePictures();
    // Kept while the highlight keeps its size.
    CAlphaDIBDC* GetHighlightFrame();
    void StartGlide(const CQMRect& to);
    // The bar's columns from left to right painted at once, through the running animation set
    // when there is one.
    void RepaintSpan(int left, int right);

    CQMWindow* m_pOwner;
    int m_nCommandId;
    std::vector<std::unique_ptr<CQM3DButton>> m_buttons;
    std::unique_ptr<CDIBDC> m_pNormal;
    std::unique_ptr<CDIBDC> m_pLit;
    std::unique_ptr<CAlphaDIBDC> m_pFrame;
    int m_nSelected = 0;
    CQMRect m_highlight;
    std::unique_ptr<CNavRectMove> m_pMotion;
    int m_bPlaced = 0;
    int m_bSelectionMade = 0;
    std::array<int, kMaxValues> m_values{};
};
