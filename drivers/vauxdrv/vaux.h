#pragma once
#include <cstdint>

#include "drivers/vauxdrv/vauxbase.h"
#include "varkel/links/deviceinterface.h"

// The Vaux Lattis on its own RS-232 line at 38400 baud: the controller of CVauxBase with the port
// side that sends its queue one command at a time and cuts the units' status lines.
class CVaux : public CVauxBase, public CDeviceInterface {
public:
    explicit CVaux(CSystemComponentDef* def);
    ~CVaux() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    void CutLines();

    int m_bFirstIdle = 1;
};
