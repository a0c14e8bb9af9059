#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmbutton.h"

class CControlDef;
class CDIBDC;
class CDIBRef;

// The standard visible button: a shaded face from the image service cached per state, with the
// icon and the text over it. The press highlight cross-fades the normal and the pressed face;
// the button follows the pen while pressed and can show its slice of its parent's face, so that
// a row of buttons reads as one bar.
class CQM3DButton : public CQMButton {
public:
    // face style
    static constexpr std::uint32_t kFlat = 0x1;
    static constexpr std::uint32_t kNoSelectionLook = 0x2;
    static constexpr std::uint32_t kShape1 = 0x8;
    static constexpr std::uint32_t kShape2 = 0x10;
    static constexpr std::uint32_t kShape3 = 0x20;
    static constexpr std::uint32_t kShapeFlags = 0xC0;
    static constexpr std::uint32_t kSharedFace = 0x400;
    static constexpr std::uint32_t kNoNormalFace = 0x800;
    static constexpr std::uint32_t kWrap2 = 0x40000;
    static constexpr std::uint32_t kWrap3 = 0x80000;
    static constexpr std::uint32_t kWrap4 = 0x100000;
    // button flags read here
    static constexpr std::uint32_t kFaceImageFlag = 0x8;
    static constexpr std::uint32_t kNoGradient = 0x400000;
    static constexpr std::uint32_t kSplitFace = 0x4000000;
    static constexpr COLORREF kFlatColour = 0x1E1E1E;
    // face states
    static constexpr int kNormal = 0;
    static constexpr int kPressed = 1;
    static constexpr int kDisabled = 2;
    static constexpr int kSelected = 3;

    CQM3DButton(CQMWindow* parent, const CQMRect& rect, int commandId);
    ~CQM3DButton() override;

    // Acts on the face style only.
    void SetStyle(std::uint32_t mask, int on) override;
    std::uint32_t GetFaceStyle() const { return m_dwFaceStyle; }
    void SetTint(COLORREF colour);

    void SetText(const CQMString& text, int ignored, int redraw) override;
    int HitTest(int x, int y) const override;
    void Draw(CQMDC* dc) override;
    void EraseRect(CQMDC* dc, int x, int y, int w, int h, CQMWindow* source) override;
    int OnPenMove(int x, int y, int keyState) override;
    void NotifyPen() override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int IsTwinOf(CQMWindow* other) override;
    void Click() override;
    void SetIcon(const CQMString& name, int layoutCode) override;

    virtual COLORREF GetSelectionColor() const { return 0; }
    virtual void CopyLookFrom(CQM3DButton* other);
    virtual void DropFaces();
    virtual COLORREF GetPressedFaceColor() const;
    virtual void DrawBlendedFace(CQMDC* dc);
    virtual void SetUpFaceFrom(CDIBDC* image);
    virtual CDIBDC* GetUpFace();
    virtual void SetDownFaceFrom(CDIBDC* image);
    virtual CDIBDC* GetDownFace();
    virtual CDIBDC* GetSelectedFace();
    virtual void BltFace(CQMDC* dc, CDIBDC* face);
    virtual void DrawFace(CQMDC* dc, int state);
    virtual void DrawText(CQMDC* dc, int state);
    virtual void RenderFace(int state);
    virtual void SetIconIfChanged(const CQMString& name, int layoutCode, int redraw);
    virtual void DrawContent(CQMDC* dc, int state);
    // Colours and metrics of a layout's control, except those its flags leave to the theme.
    virtual void ApplyControlDef(const CControlDef& def);

protected:
    // The state's cached face; null for a state without one.
    std::unique_ptr<CDIBRef>* FaceSlot(int state);
    CDIBDC* FaceOf(int state);
    // Where the button's part of the face starts: its place in the parent with a shared face.
    CQMPoint FaceOffset() const;
    // Whether press and release repaint the button.
    bool RepaintsOnPress() const { return IsShown() && !(m_dwFlags & (kIconAtOpacity | kQuietRelease)); }
    // Copies the face's rows, or its top and bottom halves with kSplitFace.
    template <class Copy>
    void ForFaceRows(CDIBDC* face, Copy copy);

    std::unique_ptr<CDIBRef> m_pNormalFace;
    std::unique_ptr<CDIBRef> m_pPressedFace;
    std::unique_ptr<CDIBRef> m_pSelectedFace;
    std::uint32_t m_dwFaceStyle = 0;
};
