/*
 * Keeps the panel's copy of one audio zone in step with the controller. Requests go out as records
 * that carry the zone id; answers and pushes come back through OnMessage, which picks a reader by
 * message id, and listeners are told by change bits after the fields are stored. Selecting a
 * source changes the local id at once, and the next zone state confirms it and decides whether
 * tracks, art and player info are dropped. That state also sets the source word, by which later
 * source info records are decoded.
 */
#include "brevant/pages/media/kit/auddata.h"

#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/recordread.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

// Zone state, volume, track list and source info each have a push id and an answer id with one
// layout, so OnMessage reads both through the same method.
enum : std::int16_t {
    kMsgListNotice = 4001,
    kMsgSourceInfoPush = 4002,
    kMsgTrackListPush = 4003,
    kMsgZoneStatePush = 4004,
    kMsgVolumePush = 4005,
    kMsgArtOffer = 4006,
    kMsgForwarded = 4008,
    kMsgRefresh = 4009,
    kMsgZoneStateRequest = 4078,
    kMsgZoneState = 4079,
    kMsgSelectSource = 4080,
    kMsgVolumeRequest = 4082,
    kMsgVolume = 4083,
    kMsgSubscribe = 4086,
    kMsgUnsubscribe = 4088,
    kMsgArtRequest = 4099,
    kMsgArtKey = 4100,
    kMsgTrackListRequest = 4314,
    kMsgTrackList = 4315,
    kMsgItemCommand = 4316,
    kMsgLibraryQuery = 4318,
    kMsgSourceInfoRequest = 4326,
    kMsgSourceInfo = 4327,
    kMsgZoneCommand = 4445,
    kMsgTvSelectionRequest = 4780,
    kMsgTvSelection = 4781,
    kMsgArtBytes = 11000,
};

// first text, second text, an int, title, duration, status: three empty strings and three ints.
constexpr int kMinTrackBytes = 24;

bool KindIn(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == kind) return true;
    return false;
}

}  // namespace

int CAudioZoneData::s_nLibraryViewMask = 0x1F;

// Splits the packed word: 0x00030001 gives TV selection 1 and zone flags 0x00030000, still in
// their high position.
CAudioZoneData::CAudioZoneData(int zoneID, const CQMString& name, int zoneOptions, int packedWord)
    : m_nZoneID(zoneID), m_name(name), m_nZoneOptions(zoneOptions), m_nTvSelection(packedWord & 0xFFFF),
      m_nLastRampSend(platform::TickCount()), m_nZoneFlags(packedWord & ~0xFFFF) {
    // Registered before Subscribe, so that a receiver is in place when the answers arrive.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    Subscribe();
}

CAudioZoneData::~CAudioZoneData() {
    m_sources.clear();
    // Sent while the zone is still registered, because the record names the subscription by ID().
    CQMMSG request(ID(), kMsgUnsubscribe);
    request.PutInt(m_nZoneID);
    request.PutInt(ID());
    SendToServer(request);
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// -- sources ---------------------------------------------------------------------------------

void CAudioZoneData::AddSource(int id, int word, const CQMString& name, const CQMString& iconName) {
    // Each entry has its own allocation, so pointers from GetSource stay valid while further
    // sources are added.
    m_sources.push_back(std::make_unique<CAudioSourceEntry>(CAudioSourceEntry{id, word, name, iconName}));
}

// The group starts at the current source count, so call this before adding the group's own
// sources. With three sources already added, the new group gets first = 3. Groups other than 0 and
// 1 are ignored.
void CAudioZoneData::SetSourceGroup(int group, const CQMString& name, int count) {
    if (group != 0 && group != 1) return;
    m_groups[group] = CAudioSourceGroup{name, GetSourceCount(), count};
}

CAudioSourceEntry* CAudioZoneData::GetSource(int index) const {
    if (!QM_VERIFY(index >= 0 && index < GetSourceCount())) return nullptr;
    return m_sources[static_cast<std::size_t>(index)].get();
}

// Gives -1 when no entry has the current id, as after switching off, which sets it to kNone. With
// duplicate ids the first entry wins.
int CAudioZoneData::GetCurrentSourceIndex() const {
    for (std::size_t i = 0; i < m_sources.size(); ++i)
        if (m_sources[i]->id == m_nSourceID) return static_cast<int>(i);
    return -1;
}

CAudioSourceEntry* CAudioZoneData::GetCurrentSource() const {
    const int index = GetCurrentSourceIndex();
    return index < 0 ? nullptr : m_sources[static_cast<std::size_t>(index)].get();
}

// The current kind, or -1 without a current source.
int CAudioZoneData::SourceKind() const { return GetCurrentSource() ? (m_nSourceWord & 0xFFFF) : -1; }

// The kind comes from the word in the last zone state, not from the selected entry, so it lags
// behind a selection until the controller answers. Kind 3107 counts as both tuner A and tuner B.
bool CAudioZoneData::IsPlayerSource() const { return KindIn(SourceKind(), {3000, 3001, 3002}); }
bool CAudioZoneData::IsTunerSourceA() const { return KindIn(SourceKind(), {3100, 3104, 3106, 3107, 3109}); }
bool CAudioZoneData::IsTunerSourceB() const { return KindIn(SourceKind(), {3101, 3105, 3107, 3108}); }

// Tests in order, and the first match decides. With source bit 25 set, mask 0x05 yields 0 although
// view 0x01 is not blocked. Mask bit 0x20 is answered from source bit 26 alone, as 0 or 1;
// otherwise the result is the matching mask bits, such as 4 for 0x04, so test for nonzero.
int CAudioZoneData::HasLibraryView(int mask) const {
    if ((mask & 0x01) && (m_nSourceWord & (1 << 23))) return 0;
    if ((mask & 0x04) && (m_nSourceWord & (1 << 25))) return 0;
    if (mask & 0x20) return (m_nSourceWord >> 26) & 1;
    return s_nLibraryViewMask & mask;
}

CAudioTrackData* CAudioZoneData::GetTrack(int index) const {
    if (!QM_VERIFY(index >= 0 && index < GetTrackCount())) return nullptr;
    return m_tracks[static_cast<std::size_t>(index)].get();
}

// -- commands --------------------------------------------------------------------------------

void CAudioZoneData::SendZoneRecord(std::int16_t messageId, std::int16_t sender) {
    CQMMSG request(sender == -1 ? ID() : sender, messageId);
    request.PutInt(m_nZoneID);
    SendToServer(request);
}

void CAudioZoneData::SendSelect(const CAudioSourceEntry& entry) {
    m_nSourceID = entry.id;
    CQMMSG request(ID(), kMsgSelectSource);
    for (int value : {m_nZoneID, static_cast<int>(entry.id), static_cast<int>(entry.word), static_cast<int>(kNone)})
        request.PutInt(value);
    SendToServer(request);
}

// SendSelect stores the new id at once, so the confirming zone state would show no change of id.
// The pending mark makes ReadZoneState treat that state as a source change anyway and drop the old
// source's data.
int CAudioZoneData::SelectSource(CAudioSourceEntry* entry) {
    m_nSourceID = kNone;
    if (!entry) {
        m_nSourceWord = 0;
        SendZoneCommand(kZoneOff, 0, 0);
        return 1;
    }
    if (entry->id != kNone) m_bSourcePending = 1;
    SendSelect(*entry);
    return 1;
}

// Unlike SelectSource this sets no pending mark, so a confirming state with the same token does
// not count as a source change.
int CAudioZoneData::SetSource(CAudioSourceEntry* entry) {
    if (!entry) {
        m_nSourceID = kNone;
        SendZoneCommand(kZoneOff, 0, 0);
        return 1;
    }
    SendSelect(*entry);
    return 1;
}

void CAudioZoneData::SendZoneCommand(int command, int argument1, int argument2) {
    CQMMSG request(ID(), kMsgZoneCommand);
    request.PutInt(m_nZoneID);
    request.PutInt(command);
    request.PutInt(argument1);
    request.PutInt(argument2);
    SendToServer(request);
}

bool CAudioZoneData::StartRamp(int direction, int argument) {
    // An invalid direction ends a running ramp instead of starting one, and still returns true.
    if (!QM_VERIFY(direction == 0 || direction == 1)) return SetRamp(-1) != 0;
    return SetRamp(direction, argument) != 0;
}

int CAudioZoneData::StopRamp() { return SetRamp(-1); }

// Direction 0 is up, 1 is down and -1 stops. Stopping sends the end command that matches the
// running direction, or nothing when no ramp runs; starting needs a current source.
int CAudioZoneData::SetRamp(int direction, int argument) {
    if (direction == -1) {
        if (m_nRampState == 0) SendZoneCommand(kRampUpEnd, 0, 0);
        if (m_nRampState == 1) SendZoneCommand(kRampDownEnd, 0, 0);
        m_nRampState = -1;
        return 1;
    }
    if (!GetCurrentSource()) return 0;
    SendZoneCommand(direction == 0 ? kRampUpStart : kRampDownStart, argument, 0);
    m_nRampState = direction;
    return 1;
}

// Has to be called repeatedly while a ramp runs, since the zone has no timer. It repeats the start
// command once more than 250 ms have passed since the last repeat, and returns 0 on every path.
int CAudioZoneData::RepeatRamp() {
    if (m_nRampState != 0 && m_nRampState != 1) return 0;
    const std::uint32_t now = platform::TickCount();
    if (TickDifference(now, m_nLastRampSend) <= kRampRepeatMs) return 0;
    SendZoneCommand(m_nRampState == 0 ? kRampUpStart : kRampDownStart, 0, 0);
    m_nLastRampSend = now;
    return 0;
}

void CAudioZoneData::Subscribe() {
    CQMMSG subscribe(ID(), kMsgSubscribe);
    subscribe.PutInt(m_nZoneID);
    subscribe.PutInt(ID());
    subscribe.PutInt(0);
    SendToServer(subscribe);
    SendZoneRecord(kMsgZoneStateRequest);
    SendZoneRecord(kMsgVolumeRequest);
}

void CAudioZoneData::RequestTrackList() { SendZoneRecord(kMsgTrackListRequest); }
void CAudioZoneData::RequestSourceInfo() { SendZoneRecord(kMsgSourceInfoRequest); }
void CAudioZoneData::RequestTvSelection() { SendZoneRecord(kMsgTvSelectionRequest); }

void CAudioZoneData::RequestArt(int value) {
    // The art is requested as a square: a window height of 480 and an edge of 6 give 480 / 3 - 6 =
    // 154. Without a main window the size is 0.
    const int size = g_pMainWnd ? g_pMainWnd->GetHeight() / 3 - g_pMainWnd->GetEdgeWidth() : 0;
    CQMMSG request(ID(), kMsgArtRequest);
    request.PutInt(m_nZoneID);
    request.PutInt(size);
    request.PutInt(size);
    request.PutString(m_artKey);
    request.PutInt(value);
    SendToServer(request);
}

void CAudioZoneData::SendItemCommand(int value1, int value2, int value3, int value4) {
    // A -1 in any of the first three values drops the command; the fourth is sent unchecked.
    if (value1 == -1 || value2 == -1 || value3 == -1) return;
    CQMMSG request(0, kMsgItemCommand);
    for (int value : {m_nZoneID, value1, value2, value3, value4}) request.PutInt(value);
    SendToServer(request);
}

void CAudioZoneData::SendLibraryQuery(int value1, int value2, int value3, int value4, int value5) {
    SendToServer(*MakeLibraryQuery(value1, value2, value3, value4, value5));
}

std::unique_ptr<CQMMSG> CAudioZoneData::MakeLibraryQuery(int value1, int value2, int value3, int value4,
                                                         int value5) const {
    auto request = std::make_unique<CQMMSG>(0, kMsgLibraryQuery);
    for (int value : {m_nZoneID, value1, value2, value3, value4, value5, static_cast<int>(m_nSourceID)})
        request->PutInt(value);
    return request;
}

// -- records ---------------------------------------------------------------------------------

void CAudioZoneData::OnConnectionChanged(int connected) {
    // The ramp is forgotten without an end command, so after a reconnect the user has to start it
    // again.
    m_nRampState = -1;
    // Before the connection's walk reaches the tracks: a sink leaving in its own turn would make
    // the walk pass over the next one.
    for (auto& track : m_tracks) track->DropRequest();
    if (!connected) return;
    Subscribe();
    // Without listeners the track list and source info are not fetched here; the zone state and
    // volume are, through Subscribe.
    if (HasSinks()) {
        RequestTrackList();
        RequestSourceInfo();
    }
}

void CAudioZoneData::OnMessage(CQMMSG* record) {
    int bits = 0;
    switch (record->MessageID()) {
        case kMsgListNotice: {
            record->ResetRead();
            std::int32_t value = kNone;
            ReadInt(record, value);
            if (value == kNone) bits = ZoneListChangeNotice;
            break;
        }
        case kMsgSourceInfoPush:
        case kMsgSourceInfo: bits = ReadSourceInfo(record); break;
        case kMsgTrackListPush:
        case kMsgTrackList: bits = ReadTrackList(record); break;
        case kMsgZoneStatePush:
        case kMsgZoneState: bits = ReadZoneState(record); break;
        case kMsgVolumePush:
        case kMsgVolume: bits = ReadVolume(record); break;
        case kMsgArtOffer: {
            std::int32_t value = 0;
            ReadInt(record, value);
            RequestArt(value);
            break;
        }
        case kMsgForwarded:
            // Listeners get the record itself, so it is rewound first for them and afterwards for
            // whoever reads it next.
            record->ResetRead();
            Broadcast(m_nZoneID, ZoneForwardedMessage, record);
            record->ResetRead();
            break;
        case kMsgRefresh: bits = ZoneRefreshRequested; break;
        case kMsgArtKey: record->GetString(m_artKey); break;
        case kMsgTvSelection: {
            std::int32_t selection = m_nTvSelection;
            ReadInt(record, selection);
            if (selection != m_nTvSelection) bits = ZoneTvSelectionChanged;
            m_nTvSelection = selection;
            break;
        }
        // Returns directly because ReadArt sends its own notice.
        case kMsgArtBytes: ReadArt(record); return;
        default: return;
    }
    Notify(bits);
}

int CAudioZoneData::ReadZoneState(CQMMSG* record) {
    const std::int32_t oldID = m_nSourceID;
    const std::int32_t oldWord = m_nSourceWord;
    const std::int32_t oldToken = m_nSourceToken;
    // The fourth int is not kept, but it must be read: the browse list below continues at the
    // record's current position.
    std::int32_t unused = 0;
    (void)(ReadInt(record, m_nSourceID) && ReadInt(record, m_nSourceWord) && ReadInt(record, m_nSourceToken) &&
           ReadInt(record, unused));
    int bits = 0;
    // A new token alone also counts as a source change, even when the id stays the same.
    if (m_nSourceID != oldID || m_nSourceToken != oldToken || m_bSourcePending) {
        ClearSourceData();
        m_bSourcePending = 0;
        bits = ZoneSourceChanged | ZoneTracksChanged;
        RequestSourceInfo();
    }
    if (m_nSourceWord != oldWord) {
        // One source info request is enough when source and word change together. The bits are
        // then 0x13, which Notify sends as 0x10 and 0x03.
        if (!bits) RequestSourceInfo();
        bits |= ZoneSourceWordChanged;
    }
    // Replaced on every zone state, so a pointer from GetBrowseList must not be kept across
    // records.
    m_pBrowseList = std::make_unique<CAudioBrowseList>(record);
    m_bBrowseListReceived = 1;
    return bits;
}

// The record does not say whether it describes a player or a tuner; the current source's kind
// decides. The zone state must therefore have been read first. For other kinds nothing is read,
// yet the change is still reported.
int CAudioZoneData::ReadSourceInfo(CQMMSG* record) {
    if (IsPlayerSource()) {
        ReadInt(record, m_nPlayerInfoKind);
        if ((m_nPlayerInfoKind & 0xFFFF) == kPlayerQueue) {
            bool more = true;
            for (int i = 0; i < 5 && more; ++i) more = ReadInt(record, m_playerValues[i]);
            // The sixth value is optional, so it is zeroed first to keep an older one from
            // surviving a shorter record.
            m_playerValues[5] = 0;
            if (more) ReadInt(record, m_playerValues[5]);
        } else if ((m_nPlayerInfoKind & 0xFFFF) == kPlayerStream) {
            bool more = record->GetString(m_playerText1) && record->GetString(m_infoTexts[0]) &&
                        record->GetString(m_infoTexts[1]) && record->GetString(m_playerText4);
            for (int i = 0; i < 4 && more; ++i) more = ReadInt(record, m_playerNumbers[i]);
            if (more) more = record->GetColor(m_playerColor);
            if (more) ReadInt(record, m_playerNumbers[4]);
        }
    } else if (IsTunerSourceA() || IsTunerSourceB()) {
        (void)(ReadInt(record, m_nTunerBand) && ReadInt(record, m_nTunerFrequency) &&
               ReadInt(record, m_nTunerValue3) && record->GetString(m_infoTexts[0]) &&
               record->GetString(m_infoTexts[1]) && record->GetString(m_infoTexts[2]));
    }
    return ZoneSourceInfoChanged;
}

int CAudioZoneData::ReadTrackList(CQMMSG* record) {
    std::int32_t count = 0;
    ReadInt(record, count);
    count = RecordCount(record, count, kMinTrackBytes);
    std::vector<std::unique_ptr<CAudioTrackData>> tracks;
    for (int i = 0; i < count; ++i) {
        CQMString first, second, title;
        std::int32_t unused = 0, duration = 0, status = 0;
        // A record that ends inside a track yields the complete tracks before it, and these still
        // go on to replace the list.
        if (!(record->GetString(first) && record->GetString(second) && record->GetInt(&unused) &&
              record->GetString(title) && record->GetInt(&duration) && record->GetInt(&status)))
            break;
        tracks.push_back(std::make_unique<CAudioTrackData>(this, i, first, second, title, duration, status));
    }
    if (!ReplaceTrackList(tracks)) return 0;
    // Raised only for a real change. The counter is 16 bits wide and goes from 65535 to 0, so
    // compare versions for equality, not order.
    ++m_nTrackListVersion;
    return ZoneTracksChanged;
}

// An equal list leaves the existing track objects in place, so pointers to them stay valid;
// otherwise they are destroyed and replaced. The caller's vector is empty afterwards either way.
bool CAudioZoneData::ReplaceTrackList(std::vector<std::unique_ptr<CAudioTrackData>>& tracks) {
    bool same = tracks.size() == m_tracks.size();
    for (std::size_t i = 0; same && i < tracks.size(); ++i) same = tracks[i]->IsEqual(*m_tracks[i]);
    if (same) {
        tracks.clear();
        return false;
    }
    m_tracks = std::move(tracks);
    tracks.clear();
    return true;
}

int CAudioZoneData::ReadVolume(CQMMSG* record) {
    (void)(ReadInt(record, m_nVolumeLevel) && ReadInt(record, m_nMute) && ReadInt(record, m_nVolumeMode));
    return ZoneVolumeChanged;
}

void CAudioZoneData::ReadArt(CQMMSG* record) {
    std::int32_t first = 0, second = 0;
    // Both ints are discarded but have to be read, because the picture bytes are whatever follows
    // them.
    if (!record->GetInt(&first) || !record->GetInt(&second)) return;
    const int bytes = record->DataSize() - record->Position();
    m_art.assign(record->DataAtPosition(), record->DataAtPosition() + bytes);
    ++m_nArtVersion;
    Notify(ZoneArtChanged);
}

// Tells nobody; ReadZoneState raises the bits for it. Pointers from GetTrack are invalid from here
// on.
void CAudioZoneData::ClearSourceData() {
    m_tracks.clear();
    m_art.clear();
    m_nPlayerInfoKind = 0;
    for (int i = 0; i < 5; ++i) m_playerValues[i] = 0;
}

// Track changes go out first and alone, the remaining bits together in a second broadcast. Zero
// sends nothing.
void CAudioZoneData::Notify(int bits) {
    if (bits & ZoneTracksChanged) Broadcast(m_nZoneID, ZoneTracksChanged);
    if (bits & ~ZoneTracksChanged) Broadcast(m_nZoneID, bits & ~ZoneTracksChanged);
}
