#pragma once
#include "brevant/ui/pagewnd.h"
#include "common/connectstatus.h"

class CEntryFieldWnd;
class CKeyboardWnd;
class CQM3DButton;
class CTextListWnd;

// The full-screen page with which a remote client reaches its controller over the internet: the
// system name and password typed on the on-screen keyboard, then "Connect Now" looks the system
// up through the discovery service, connects and logs in through the connection manager and
// hands the link to the controller connection; a name that is an address, and every failure of
// that way, leave the connecting to the controller connection itself. Each step is a line of
// the status list, painted at once, since the steps block the panel.
class CRemoteLoginPage : public CPageWnd, public CConnectStatus {
public:
    static constexpr int kCommandConnect = 1000;
    static constexpr int kCommandNameField = 1001;
    static constexpr int kCommandPasswordField = 1002;
    static constexpr int kCommandFieldDone = 1003;
    static constexpr int kKeyboardHeight = 250;
    static constexpr int kButtonStrip = 200;
    static constexpr int kTitleFontSize = 34;
    static constexpr int kFieldFontSize = 24;
    static constexpr COLORREF kFieldBackground = 0x404040;
    static constexpr std::uint16_t kDiscoveryPort = 500;
    static constexpr std::uint32_t kFailureHoldMs = 5000;
    static constexpr int kRemoteClientType = 3;

    CRemoteLoginPage(CQMWindow* parent, const CQMRect& rect);
    ~CRemoteLoginPage() override;

    CQMWindow* SendCommand(int id) override;
    int ConnectRemote(const CQMString& systemName, const CQMString& password);
    // At least three dots, and a colon after the third.
    static int IsAddressText(const CQMString& text);
    int GetDiscoveryServiceAddress(CQMString& host, std::uint16_t& port);

    void OnStatus(const CQMString& text) override;
    int KeepGoing() override { return 1; }

    CEntryFieldWnd* GetNameField() const { return m_pNameField; }
    CEntryFieldWnd* GetPasswordField() const { return m_pPasswordField; }
    CQM3DButton* GetConnectButton() const { return m_pConnectButton; }
    CTextListWnd* GetStatusList() const { return m_pStatusList; }
    CKeyboardWnd* GetKeyboard() const { return m_pKeyboard; }

private:
    void Connect();
    void ShowStatusList(int show);

    CEntryFieldWnd* m_pNameField = nullptr;
    CEntryFieldWnd* m_pPasswordField = nullptr;
    CQM3DButton* m_pConnectButton = nullptr;
    CTextListWnd* m_pStatusList = nullptr;  // owned; a child only while an attempt runs
    CKeyboardWnd* m_pKeyboard = nullptr;
    int m_bBusy = 0;
};
