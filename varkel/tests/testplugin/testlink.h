#pragma once
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"

// The test plug-in's serial link: a queue of text lines (CR-terminated) and binary frames; what
// comes back is cut into lines at CR and handed to the zone controllers on the link.
class CTestLink : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceSerial = 77;
    static constexpr int kInterfaceTCP = 78;

    explicit CTestLink(CDeviceInterfaceDef* def);

    void AddCommand(const std::string& text);
    void AddFrame(const std::vector<unsigned char>& bytes);

    int CanAccept(int typeId) override;
    void SetConfigDropList(int value) override;
    void Connecting() override;
    void Connected(int connected) override;
    void ConnectionError() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

protected:
    // Takes the next queued item, traced as it goes out; false when none is queued.
    bool NextItem(std::string* bytes);

private:
    struct CItem {
        std::string bytes;
        bool binary;
    };
    std::deque<CItem> m_queue;
    std::string m_received;
    std::thread::id m_commThread;
};
