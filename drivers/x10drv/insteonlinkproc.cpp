/*
 * Edits the link records that tie a device to the PowerLinc, by reading and writing the device's
 * memory byte by byte. Registering walks the record slots from the top address downwards and
 * either fills the first free one or refreshes the one that already names this group and this
 * PowerLinc. Unregistering and updating go straight to a known address and write one byte. Each
 * procedure finds its device by ID when it runs and returns 0 if the device is gone.
 */
#include "drivers/x10drv/insteonlinkproc.h"

#include "drivers/x10drv/insteon.h"
#include "drivers/x10drv/insteondev.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr std::uint8_t kInUse = 0x80;
constexpr std::uint8_t kDefaultGroupFlags = 0xE2;
constexpr std::uint8_t kGroupFlags = 0xA2;
constexpr std::uint8_t kRecordEnd = 0x1F;
constexpr int kKeypadByte = 7;
constexpr int kPercentSpan = 4088;

}  // namespace

CInsteonDevice* CRegisterPLCProc::Device(CInsteonController& controller) const {
    return controller.InsteonDevice(DeviceID());
}

int CRegisterPLCProc::Execute(CInsteonController& controller) {
    CInsteonDevice* device = Device(controller);
    if (!device) return 0;
    controller.SetStatus(50, "Registering Device with PIM");
    // The PowerLinc's own address is both compared with the records and written into them, so the
    // walk cannot start without it.
    if (!controller.OwnAddress()) {
        AssertWrap("insteon", 332);
        return 1;
    }
    for (int address = kTopRecord; address >= kBottomRecord; address -= kRecordSize) {
        // Progress follows the address downwards: 4088 shows 0 percent and 2044 shows 50.
        controller.SetStatus((kPercentSpan - address) * 100 / kPercentSpan, "Registering Device with PIM");
        std::uint8_t flags = 0;
        if (!PeekDeviceByte(controller, *device, address, &flags)) return 0;
        // A clear top bit marks a free slot. The walk ends there, so records at lower addresses
        // are not examined.
        if (!(flags & kInUse)) return PokeRecord(controller, *device, address);
        std::uint8_t held[4] = {};
        for (int i = 0; i < 4; ++i)
            if (!PeekDeviceByte(controller, *device, address + 1 + i, &held[i])) return 0;
        const int own = controller.OwnAddress();
        // Bytes 1 to 4 of a record are the group and the PowerLinc's address, high byte first. All
        // four must match, since other records may share one or the other.
        if (held[0] == m_nGroup && held[1] == ((own >> 16) & 0xFF) && held[2] == ((own >> 8) & 0xFF) &&
            held[3] == (own & 0xFF))
            return UpdateRecord(controller, *device, address);
    }
    return 1;
}

int CRegisterPLCProc::PokeRecord(CInsteonController& controller, CInsteonDevice& device, int address) {
    // Checked again because the peeks before this take time, during which the device may have been
    // removed.
    if (!Device(controller)) return 0;
    // Stored in the device's entry for this group, which must already exist; SetRecordAddress
    // reports an assertion otherwise.
    device.SetRecordAddress(m_nGroup, static_cast<std::uint16_t>(address));
    controller.Tracer().Trace("FREE MEM FOUND POKING GROUP DATA(%d) at 0x%04X", m_nGroup, address);
    if (device.TypeID() == CInsteonDevice::kKeypadLinc && !PokeDeviceByte(controller, device, address + kKeypadByte, 1))
        return 0;
    const int own = controller.OwnAddress();
    // For group 3, own address 0x1A2B3C and level 255 the bytes are A2 03 1A 2B 3C FF 1F.
    const std::uint8_t record[7] = {m_nGroup == 1 ? kDefaultGroupFlags : kGroupFlags,
                                    m_nGroup,
                                    static_cast<std::uint8_t>((own >> 16) & 0xFF),
                                    static_cast<std::uint8_t>((own >> 8) & 0xFF),
                                    static_cast<std::uint8_t>(own & 0xFF),
                                    m_nLevel,
                                    kRecordEnd};
    return PokeDeviceBytes(controller, device, address, record, 7);
}

int CRegisterPLCProc::UpdateRecord(CInsteonController& controller, CInsteonDevice& device, int address) {
    controller.Tracer().Trace("MATCH FOUND POKING GROUP DATA(%d) at 0x%04X", m_nGroup, address);
    // Group and address already match, so only the level, the end byte and the flags are
    // rewritten.
    if (!PokeDeviceByte(controller, device, address + 5, m_nLevel) ||
        !PokeDeviceByte(controller, device, address + 6, kRecordEnd) ||
        !PokeDeviceByte(controller, device, address, m_nGroup == 1 ? kDefaultGroupFlags : kGroupFlags))
        return 0;
    if (!Device(controller)) return 0;
    if (device.TypeID() == CInsteonDevice::kKeypadLinc && !PokeDeviceByte(controller, device, address + kKeypadByte, 1))
        return 0;
    // Recorded only after the writes have succeeded, so a failed update leaves the stored address
    // as it was.
    device.SetRecordAddress(m_nGroup, static_cast<std::uint16_t>(address));
    return 1;
}

int CUnregisterPLCProc::Execute(CInsteonController& controller) {
    if (!m_nAddress) {
        AssertWrap("insteon", 560);
        return 0;
    }
    CInsteonDevice* device = Device(controller);
    if (!device) return 0;
    controller.Tracer().Trace("CLEARMEM POKING A ZERO AT 0x%04XS", m_nAddress);
    // At a record's first byte the zero clears kInUse, and CRegisterPLCProc then takes the slot as
    // free.
    return PokeDeviceByte(controller, *device, m_nAddress, 0);
}

int CUpdateLinkProc::Execute(CInsteonController& controller) {
    controller.SetStatus(50, "Updating Device Link Info");
    if (!m_nAddress) {
        AssertWrap("insteon", 599);
        return 0;
    }
    CInsteonDevice* device = Device(controller);
    if (!device) return 0;
    controller.Tracer().Trace("CLEARMEM POKING NEW LEVEL AT 0x%04XS", m_nAddress);
    // The address is used as it stands, so it must be that of the level byte, which lies 5 bytes
    // after a record's flags.
    return PokeDeviceByte(controller, *device, m_nAddress, Level());
}
