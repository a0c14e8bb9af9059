#pragma once
#include <cstdint>

#include "brevant/pages/control/pool/poolviewwnd.h"

class CEditWnd;
class CQM3DButton;
class CTextLabel;

// The salt chlorinator's view: the pool and spa outputs, super-chlorination for a number of
// hours, and the salt level on a banded bar. It polls the controller and sends every change.
class CPoolChlorinatorPage : public CPoolViewWnd {
public:
    enum Command {
        kCmdPoolUp = 1000, kCmdPoolDown = 1001,
        kCmdSpaUp = 1002, kCmdSpaDown = 1003,
        kCmdOutputRelease = 1004,
        kCmdStart = 1005, kCmdStop = 1006,
        kCmdHoursDown = 1007, kCmdHoursUp = 1008,
        kCmdHoursRelease = 1009,
    };
    static constexpr int kTimerMs = 1000;
    static constexpr std::uint32_t kPollMs = 5000;
    static constexpr int kMaxHours = 96;

    CPoolChlorinatorPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    int OnCommand(int id, int fromChild) override;
    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;

    // Where the salt bar stands for a level, 0..100, and the colour of the level's band.
    static int SaltBarPosition(int ppm);
    static COLORREF SaltBandColour(int ppm);
    // The hours label's text for its width.
    static CQMString HoursText(int hours, int labelWidth);

    CQMWindow* GetOutputPanel() const { return m_pOutputPanel; }
    CEditWnd* GetPoolBar() const { return m_pPoolBar; }
    CEditWnd* GetSpaBar() const { return m_pSpaBar; }
    CEditWnd* GetSaltBar() const { return m_pSaltBar; }
    CQMWindow* GetBandFrames() const { return m_pBandFrames; }
    CTextLabel* GetHoursLabel() const { return m_pHoursLabel; }
    CQM3DButton* GetStartButton() const { return m_pStart; }
    CQM3DButton* GetStopButton() const { return m_pStop; }
    int GetHours() const { return m_nHours; }

private:
    bool IsChemistryInControl() const;
    void AddOutputRows(CQMRect content);
    CEditWnd* AddOutputRow(const CQMRect& row, const CQMString& body, int upCommand);
    void AddSuperChlorinateRow(const CQMRect& row);
    // A repeating arrow of the output panel.
    void AddArrow(const CQMRect& place, int command, int symbol, int releaseCommand);
    void AddSaltPanel(const CQMRect& rect);
    void Poll(int animate);
    void ShowSalt(int ppm, int animate);
    void ShowOutput(CEditWnd* bar, int percent, int animate);
    void ShowHours(int animate);
    void Send(int superChlorinate, int hours);
    void StepOutput(CEditWnd* bar, int step);

    CQMWindow* m_pOutputPanel = nullptr;
    CEditWnd* m_pPoolBar = nullptr;  // none while the chemistry controller runs the outputs
    CEditWnd* m_pSpaBar = nullptr;
    CTextLabel* m_pHoursLabel = nullptr;
    CQM3DButton* m_pStart = nullptr;
    CQM3DButton* m_pStop = nullptr;
    int m_nHours = 0;
    CEditWnd* m_pSaltBar = nullptr;
    CQMWindow* m_pBandFrames = nullptr;  // the advice bands under the salt bar
    int m_nTextFont;
    std::uint32_t m_dwLastPoll = 0;
    bool m_bPollNow = true;
};
