#pragma once
#include <cstdint>
#include <string>

#include "varkel/links/devicenetwork.h"

class CNetGator;
class CNetworkBridge;

// The link to a NetGator 60-4 (interface 10). Its thread fetches one JPEG image at a time from
// each input that has viewers, in turn, each after the form that selects the input.
class CNetGatorInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 10;
    static constexpr std::uint32_t kImageMs = 5000;

    explicit CNetGatorInterface(CDeviceInterfaceDef* def);

    void SetBridge(CBridge* bridge) override;
    int CanAccept(int typeId) override;
    int Run() override;
    int InterfaceKind() { return 2; }

    // The input of that number (1 to 4) among the link's clients, or null.
    CNetGator* Input(int number);

private:
    // The next input after the one of that number, wrapping, that has viewers; null for none.
    CNetGator* NextWatched(int after);
    void SelectInput(CNetworkBridge& bridge, int code);
    void FetchImage(CNetworkBridge& bridge, CNetGator& input);
};
