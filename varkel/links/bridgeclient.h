#pragma once

class CBridge;
class CQMFile;

// A component's attachment to a link of the house: which bridge it is on and its address there
// (the type's address label names it: "Tuner ID", "Device ID"). The house file says where it is
// attached; the saved client data holds the two client settings.
class CBridgeClient {
public:
    CBridgeClient() = default;
    virtual ~CBridgeClient() = default;

    int BridgeID() const { return m_nBridgeID; }
    void SetBridgeID(int id) { m_nBridgeID = id; }
    int DeviceNetID() const { return m_nDeviceNetID; }
    void SetDeviceNetID(int id) { m_nDeviceNetID = id; }
    // The bridge the client is attached to, or null.
    CBridge* Bridge() const;
    // Attaches the client to a bridge (null: to none). Clients that keep their link's object
    // look it up here.
    virtual void SetBridge(CBridge* bridge);

    virtual int ReadClientData(CQMFile* file, int version);
    virtual int WriteClientData(CQMFile* file, int version);
    // The link reports that it came up (nonzero) or went down.
    virtual void Connected(int connected);

    // Two client settings whose meaning is the core's; some drivers set them at construction.
    int m_nClientSetting1 = 0;
    int m_nClientSetting2 = 0;

private:
    int m_nBridgeID = 0;
    int m_nDeviceNetID = 0;
};
