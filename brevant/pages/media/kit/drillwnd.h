#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CAnimationSet;
class CDrillImage;
class CDrillLevelWnd;
class CNavLinear;
class CQM3DButton;
class CQMMSG;

// The header of a browse page: the deepest level of the path as a title, with Back once the path
// is deeper than its root and Play and Add when the deepest level carries their requests. The
// owner sets the whole path after every listing; the header works out what changed and slides
// (or cross-fades) from the old title to the new one. Back sends the header's command with the
// level to go to as its target.
class CDrillWnd : public CQMWindow {
public:
    static constexpr int kBackCommand = 1000;
    static constexpr int kPlayCommand = 1001;
    static constexpr int kAddCommand = 1002;
    static constexpr int kButtonWidth = 64;
    static constexpr int kNoTarget = 0x7FFF;
    static constexpr std::uint32_t kAnimationMs = 250;
    enum Mode { kIdle = -1, kPush = 0, kPushShort = 1, kPop = 2, kPopToRoot = 3, kReplaceRoot = 4 };

    CDrillWnd(CQMWindow* parent, const CQMRect& rect, int commandId);
    ~CDrillWnd() override;

    // Level index of the path; the header takes the image and the requests.
    void SetLevel(int index, int levelId, const CQMString& name, const CQMString& iconName,
                  std::unique_ptr<CDrillImage> image, std::unique_ptr<CQMMSG> play, std::unique_ptr<CQMMSG> add,
                  int first);
    // Keeps the first count levels, count at least 1.
    void TrimTo(int count);
    // With two or more levels: the command goes up with the root as its target.
    void BackToRoot();
    bool LastHasImage() const;
    // A running header animation moves on in the page's transition instead.
    void JoinTransition(CAnimationSet* transition);

    void SetRect(const CQMRect& rect) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

    int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
    CDrillLevelWnd* GetLevel(int index) const;
    int GetCommandId() const { return m_nCommandId; }
    int GetTargetLevel() const { return m_nTargetLevel; }
    int GetMode() const { return m_nMode; }
    CQM3DButton* GetBackButton() const { return m_pBack.get(); }
    CQM3DButton* GetPlayButton() const { return m_pPlay.get(); }
    CQM3DButton* GetAddButton() const { return m_pAdd.get(); }

private:
    std::unique_ptr<CQM3DButton> MakeButton(int commandId, const char* icon, const char* key, const char* section);
    CQMRect LevelBox(bool hasPlay, bool hasAdd) const;
    void ShowButton(CQM3DButton* button, bool shown);
    void UpdateButtons();
    // What the screen shows of the header now; none before it was first drawn.
    std::unique_ptr<CDIBDC> CaptureScreen();
    // The new deepest level comes in over the header's picture from before the change.
    void Push(CDrillLevelWnd* level, std::unique_ptr<CDIBDC> before);
    void Pop(int index);
    void StartAnimation(int mode);
    void EndAnimation();
    void DrawFrame(int value);
    std::unique_ptr<CDIBDC> RenderSelf();

    std::vector<CDrillLevelWnd*> m_levels;  // children; the path, root first
    int m_nCommandId;
    int m_nTargetLevel = kNoTarget;
    std::unique_ptr<CDIBDC> m_pOldImage;
    std::unique_ptr<CDIBDC> m_pNewImage;
    std::unique_ptr<CQM3DButton> m_pBack;
    std::unique_ptr<CQM3DButton> m_pAdd;
    std::unique_ptr<CQM3DButton> m_pPlay;
    std::unique_ptr<CDIBDC> m_pBackground;
    std::unique_ptr<CDIBDC> m_pFrame;
    std::unique_ptr<CNavLinear> m_pRamp;
    int m_nMode = kIdle;
    int m_nPosition = -1;
};
