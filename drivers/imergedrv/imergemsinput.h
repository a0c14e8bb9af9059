#pragma once
#include <string>

#include "varkel/io/iocontroller.h"

// The part of the AV-mode input its XiVA3 link finds it by: the id of the link's bridge.
class CImergeMSIO {
public:
    int BoundBridgeID() const { return m_nBridgeID; }
    void SetBoundBridgeID(int id) { m_nBridgeID = id; }

private:
    int m_nBridgeID = 0;
};

// Zone 1's audio/video mode of a third-generation server (type 17006) as two inputs: point 1 is
// on while the zone plays audio, point 2 while it plays video. The house binds it to its link by
// the link's name (setting "Link"); the bridge id is saved with its data.
class CImergeMSInput : public CInputController, public CImergeMSIO {
public:
    static constexpr int kType = 17006;
    static constexpr int kAudioPoint = 1;
    static constexpr int kVideoPoint = 2;

    explicit CImergeMSInput(CSystemComponentDef* def);

    int ConnectionType() override { return 0; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetSetting(const std::string& name, const std::string& text) override;
    // The mode as the two points show it (0 none, 1 audio, 2 video); nothing unless both exist.
    void ShowMode(int mode);
};
