#pragma once
#include "varkel/links/bridgeclient.h"
#include "varkel/audio/dvdplayer.h"

// A DVD changer on the receiver's RI system: its keys travel through the receiver as "!1CDV"
// commands on the Integra link. It hears nothing back.
class CIntegraDPC75 : public CDVDPlayer, public CBridgeClient {
public:
    explicit CIntegraDPC75(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void RegisterEventServer() override;
    int CommandValid(int command) override;
    int ExecuteCommand(int command, int param) override;
};
