/*
 * Gives the first network adapter's six address bytes as twelve hex digits without separators, or
 * throws a CQMString when there is no adapter.
 */
#include "drivers/netaudiodrv/macaddresstext.h"

#include "varkel/runtime/hardwareconfig.h"

CQMString GetMACAddressText() {
    const CHardwareConfig config = CHardwareConfig::GetCurrentConfig();
    if (config.NAdapters() <= 0) throw CQMString("No network adapters found. MAC cannot be determined.");
    const std::uint8_t* mac = config.Adapter(0);
    CQMString text;
    text.Format("%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}
