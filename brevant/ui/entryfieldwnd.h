#pragma once
#include <cstdint>
#include <string>

#include "brevant/ui/qmwindow.h"

// The one-line text entry: a framed field that a touch (or its owner) activates, with a caret and
// a selection placed by touch, into which characters arrive through the focus window (or from the
// on-screen keyboard). One field at a time is being edited: activating another ends the first.
// Escape gives back the text of activation; a field can complete a web address.
class CEntryFieldWnd : public CQMWindow {
public:
    // options
    static constexpr std::uint32_t kCompleteWebAddress = 0x1;
    static constexpr std::uint32_t kIgnoreNextEnter = 0x2;
    // keys and characters
    static constexpr int kKeyLeft = 37;
    static constexpr int kKeyRight = 39;
    static constexpr int kKeyDelete = 46;
    static constexpr int kCharBackspace = 8;
    static constexpr int kCharTab = 9;
    static constexpr int kCharLineFeed = 10;
    static constexpr int kCharEnter = 13;
    static constexpr int kCharShift = 16;
    static constexpr int kCharEscape = 27;

    CEntryFieldWnd(CQMWindow* parent, const CQMRect& rect, const CQMString& text, int doneCommand, int changeCommand,
                   int mode);
    ~CEntryFieldWnd() override;

    void Activate();
    void Deactivate(int command);
    bool IsActive() const { return m_bActive; }
    bool IsCancelled() const { return m_bCancelled; }
    bool IsModified() const { return m_bModified; }
    void SetMasked(bool masked) { m_bMasked = masked; }
    void SetOptions(std::uint32_t options) { m_dwOptions = options; }
    std::uint32_t GetOptions() const { return m_dwOptions; }
    // The command sent when a touch activates the field; kNoCommand for none.
    void SetOwnCommand(int id) { m_nOwnCommand = id; }
    int GetCaret() const { return m_nCaret; }
    int GetAnchor() const { return m_nAnchor; }

    // What the field shows: the text, or one "*" per character when masked.
    CQMString GetDisplayText() const;
    int CaretX(int index) const;
    int IndexAtX(int x) const;
    void CompleteWebAddress();

    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    CQMWindow* FindWindowAt(int x, int y) override { return m_bShown && HitTest(x, y) ? this : nullptr; }
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void OnChar(int c) override;
    void OnKeyDown(int key) override;

private:
    std::u16string Chars() const;
    std::u16string DisplayChars() const;
    void SetChars(const std::u16string& chars);
    int Length() const { return static_cast<int>(Chars().size()); }
    int DrawingFontSize() const { return m_nFontSize + (m_bActive ? 1 : 0); }
    int TextWidth(const std::u16string& chars, int n) const;
    // The steps of activation that a touch shares: the other field ends, the focus comes here.
    void BeginEditing();
    void Notify(int command);
    bool DeleteSelection();
    bool ContainsPoint(int x, int y) const { return x >= 0 && x <= m_width && y >= 0 && y <= m_height; }
    void DrawContent(CDIBDC* dc);

    bool m_bActive = false;
    bool m_bMasked = false;
    int m_nCaret = 0;
    int m_nAnchor = 0;
    bool m_bDragging = false;
    // The pen is over the field: the I-beam's place (the panel shows no pointer of its own).
    bool m_bIBeamShown = false;
    bool m_bModified = false;
    bool m_bCancelled = false;
    CQMString m_strSaved;
    int m_nDoneCommand;
    int m_nChangeCommand;
    int m_nOwnCommand = kNoCommand;
    std::uint32_t m_dwOptions = 0;
    CQMWindow* m_pPreviousFocus;
    COLORREF m_activeTextColor;
};

// The field being edited, if any; only the main loop reads and writes it.
extern CEntryFieldWnd* g_pActiveEntry;
