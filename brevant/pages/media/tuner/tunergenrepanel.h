#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CAudioListBox;
class CAudioZoneData;
class CTunerChannelList;
struct CTunerPreset;

// The satellite channel browser: the tuner's genres on the left, the channels of the genre tapped
// last on the right, each with its logo and a play button that tunes the zone to it. Genres and
// channels are asked for with blocking queries.
class CTunerGenrePanel : public CQMWindow {
public:
    static constexpr std::int16_t kMsgGenres = 4600;
    static constexpr std::int16_t kMsgChannels = 4602;
    static constexpr std::int16_t kMsgPlayChannel = 4604;
    static constexpr int kGenreCommand = 1000;
    static constexpr int kPlayCommand = 1002;
    static constexpr int kGenreSideWidth = 300;
    static constexpr int kDividerWidth = 3;
    static constexpr std::uint32_t kListStyle = 0x180008;
    static constexpr std::uint32_t kPlayFlashMs = 500;

    CTunerGenrePanel(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CTunerGenrePanel() override;

    CQMWindow* SendCommand(int id) override;

    CAudioListBox* GetGenreList() const { return m_pGenres; }
    CTunerChannelList* GetChannelList() const { return m_pChannels; }

private:
    void LoadGenres();
    // False when the controller gave no channel list.
    bool LoadChannels(int genreId);
    void PlaySelectedChannel();

    CAudioZoneData* m_pZone;
    CAudioListBox* m_pGenres = nullptr;       // children
    CTunerChannelList* m_pChannels = nullptr;
    std::vector<std::unique_ptr<CTunerPreset>> m_genres;  // the genre rows' records
};
