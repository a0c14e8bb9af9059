#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/flatlistwnd.h"
#include "common/messagesink.h"

class CAnimationSet;
class CDIBDC;
class CIntercomRow;
class CQMMSG;

// The intercom targets the controller names, one row each, on the intercom panel.
class CIntercomList : public CFlatListWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgAskTargets = 5146;
    static constexpr std::int16_t kMsgTargets = 5147;
    static constexpr std::int16_t kMsgConfigChanged = 8005;
    static constexpr int kRowPitch = 70;
    static constexpr int kRowGap = 2;
    static constexpr int kTitleMetric = 38;
    static constexpr std::uint32_t kListStyle = 0x2001b;

    CIntercomList(CQMWindow* parent, const CQMRect& rect);
    ~CIntercomList() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;
    // Every row but the given one ends its call.
    void ResetOtherRows(CIntercomRow* keep);

    // Row i of n.
    CQMRect GetRowRect(int index, int count) const;
    CQMRect GetCentreRowRect() const;
    const std::vector<CIntercomRow*>& GetRows() const { return m_rows; }
    int GetRowWidth() const { return m_nRowWidth; }

private:
    enum class Motion { kAppear, kMove, kDisappear };
    struct Animator;

    void AskTargets();
    void TakeTargets(CQMMSG* record);
    void SetRows(const std::vector<CIntercomRow*>& kept, const std::vector<CIntercomRow*>& made,
                 const std::vector<CIntercomRow*>& old);
    bool CanAnimate();

    std::vector<CIntercomRow*> m_rows;
    int m_nMargin;  // the list's edge margin as made
    int m_nRowWidth;
};
