#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "drivers/korbixdrv/korbixclient.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/traceproducer.h"

// One touch keypad on the bus (type 22000): a client of the bus interface at its bus address,
// known by the 16 identity bytes it announced itself with. The bus layer creates it when the
// keypad asks for an address, configures it when the keypad reports its screen, and hands it the
// keypad's messages.
class CAudioZone;
class CKorbixI;

class CUKOQM : public CSystemComponent, public CKorbixClient, public CTraceProducer {
public:
    static constexpr int kNone = 0x7fff;
    static constexpr int kIdentityBytes = 16;
    static constexpr int kDefaultHomeOptions = 7;
    static constexpr int kDefaultScreenTimeoutMs = 10000;
    static constexpr int kDefaultWidth = 220;
    static constexpr int kDefaultHeight = 176;

    explicit CUKOQM(CSystemComponentDef* def);
    ~CUKOQM() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // The keypad's message: byte 0, the code in byte 1, then its payload.
    virtual int ProcessMessage(const std::uint8_t* bytes, int length);
    void Configure(int width, int height, int configuration);
    void UpdateTraceName();

    void SetIdentity(const std::uint8_t* identity);
    const std::uint8_t* Identity() const { return m_identity; }
    bool IsConfigured() const { return m_bConfigured; }
    int ScreenWidth() const { return m_nWidth; }
    int ScreenHeight() const { return m_nHeight; }
    int ConfigurationByte() const { return m_nConfiguration; }
    int HomeOptions() const { return m_nHomeOptions; }
    int ScreenTimeoutMs() const { return m_nScreenTimeoutMs; }
    // The keypad's audio zone, or null.
    CAudioZone* Zone() const;
    void SetZoneID(int id) { m_nZoneID = id; }

    // The bus layer of the keypad's bridge, or null.
    CKorbixI* BusLayer() const;
    // 1 for a screen taller than 128 pixels, else 0.
    int ScreenClass() const { return m_nHeight > 128 ? 1 : 0; }
    // Resource set 0, 1 or 3 to 6 of the bus layer for this keypad's screen class, or the
    // keypad's own 7 (its zone's source icons) or 8 (the icons its sources' layouts name)
    // (ukoqmresources.cpp); null for another number or without a bus layer.
    CRV5ResourceFile* ResourceFile(int set, bool rebuild);
    CRV5ResourceFile* BuildSourceIcons(bool rebuild);
    CRV5ResourceFile* BuildLayoutIcons(bool rebuild);
    // The picture path + ".PNG", else path + ".JPG", into the set, in the box with each side
    // rounded up to 4 and then 4 smaller (36 and more) or at most 32 (below 36).
    bool AddIconImage(CRV5ResourceFile& set, const CQMString& chunk, const CQMString& path, int maxWidth, int maxHeight);
    // The width of the text in the font set's chunk named by the size, and that size; (0, 0)
    // without the set or the chunk.
    std::pair<int, int> TextWidth(int size, const CQMString& text);
    // The sets before them were laid out again: sets 7 and 8 are built again when next asked.
    void InvalidateOwnSets();

private:
    // The keypad's own sets: taken with a retry every 50 ms.
    void LockOwnSets(int line);
    // Set 7 or 8 reused, or started again after base, with users raised while it is filled.
    using Filler = void (CUKOQM::*)(CRV5ResourceFile&);
    CRV5ResourceFile* BuildOwnSet(std::unique_ptr<CRV5ResourceFile>& set, const CFlashBlock* base, bool rebuild, int line, Filler fill);
    // Without a zone set 7 or 8 goes (unless in use); null.
    CRV5ResourceFile* DropOwnSet(std::unique_ptr<CRV5ResourceFile>& set);
    void AddSourceIcons(CRV5ResourceFile& set);
    void AddLayoutIcons(CRV5ResourceFile& set);

    int m_nPartitionID = kNone;
    int m_nZoneID = kNone;
    int m_nLightingKeypads[3] = {kNone, kNone, kNone};
    int m_nHVACID = kNone;
    int m_nHomeOptions = kDefaultHomeOptions;
    int m_nScreenTimeoutMs = kDefaultScreenTimeoutMs;
    std::uint8_t m_identity[kIdentityBytes] = {};
    int m_nWidth = kDefaultWidth;
    int m_nHeight = kDefaultHeight;
    int m_nConfiguration = 0;
    bool m_bConfigured = false;
    CQMCritical m_ownSetsLock;
    std::unique_ptr<CRV5ResourceFile> m_sourceIcons;
    std::unique_ptr<CRV5ResourceFile> m_layoutIcons;
};
