#pragma once
#include <cstdint>
#include <memory>

#include "platform/programwindow.h"
#include "updater/nandimageupdater.h"

// The "Updating OS" dialog (resource 136) with its progress bar (control 1026); the update runs
// on its first one-second timer event.
class CUpdaterDlg : public UpdateProgress {
public:
    static constexpr std::uint32_t kProgressId = 1026;
    static constexpr std::uint32_t kSetRange = 0x406;
    static constexpr std::uint32_t kSetPosition = 0x402;

    explicit CUpdaterDlg(platform::DisplayBackEnd backEnd) : m_backEnd(backEnd) {}
    // Shows the dialog until it ends; its end code.
    int DoModal();

    void SetRange(int maximum) override;
    void SetPosition(int position) override;

private:
    static std::int64_t Procedure(platform::WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                                  std::int64_t lParam);
    void OnTimer(std::uint64_t id);
    void Paint();

    platform::DisplayBackEnd m_backEnd;
    std::unique_ptr<platform::ProgramWindow> m_window;
    bool m_bTimerRunning = false;
    int m_nRange = 100;
    int m_nPosition = 0;
    int m_nEndCode = CNandImageUpdater::kEndedBeforeUpdate;
};
