#pragma once
#include <atomic>
#include <string>

#include "varkel/displays/networkcamera.h"

// An AvioSys 9060 network camera (types 8036 and 8037): while someone watches, the worker tells the
// camera the picture size when it changed, then asks for its stream and takes each whole JPEG
// picture as it comes. A new size restarts the worker.
class CAvioSysCam : public CNetworkCamera {
public:
    static constexpr int k9060I = 8036;
    static constexpr int k9060SL = 8037;
    static constexpr int kCapabilities = 1;
    static constexpr const char* kRestartName = "AxisRestart (Res Changed)";

    explicit CAvioSysCam(CSystemComponentDef* def);
    ~CAvioSysCam() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    // The stream request, which carries the login in its text as the camera wants it.
    int BeginStream(int socket);
    // The size post, on a connection of its own: true when it went out.
    bool SendResolution();

protected:
    int ThreadProcedure() override;
    std::string MaskedText(const std::string& text) override;

private:
    std::atomic<int> m_nLastResSent{-1};
};
