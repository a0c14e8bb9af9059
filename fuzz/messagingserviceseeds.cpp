// Two panels using the messaging service: the tab and its subscription, a recorded message listed,
// played and chimed, a greeting recorded and dropped, the ring value, and an intercom call with
// speech each way; and the faults: a chunk without its start, a count past its bytes, audio
// outside a call, a panel that goes in the middle of an upload.
#include "fuzz/seeds.h"

namespace {

enum Pick : std::uint8_t {
    kTab, kSubscribe, kCallLogCount, kRings, kSetRings, kTextB, kTextA, kList, kPlay, kStop, kDelete, kLive, kLiveStop,
    kMarkNew, kStart, kChunk, kEnd, kClipEnd, kCallLog, kPrompt, kChime, kGreetingState, kGreetingPlay, kGreetingStart,
    kGreetingChunk, kGreetingEnd, kGreetingDefault, kStations, kCall, kHangUp, kTalk, kSpeech, kSilence, kTabList, kUnknown,
    kPhotoTree, kPhoto, kSaverPicture, kWakeTab, kSaverNotice, kMailList, kMailBody, kMailAction
};
constexpr std::int32_t kMailbox = 100;
constexpr std::int32_t kDevice = 50;

void AddRecord(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::uint8_t>& data = {}) {
    seed.push_back(static_cast<std::uint8_t>(1 + data.size()));
    seed.push_back(pick);
    seed.insert(seed.end(), data.begin(), data.end());
}

void Control(std::vector<std::uint8_t>& seed, std::uint8_t what) {
    seed.push_back(1);
    seed.push_back(what);
}

std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t value : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return bytes;
}

// 8000 Hz 16-bit mono PCM, padded to four.
std::vector<std::uint8_t> Format() {
    std::vector<std::uint8_t> bytes{1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0, 2, 0, 16, 0, 0, 0, 0, 0};
    return bytes;
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

}  // namespace

void WriteMessagingServiceSeeds(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> pcm(64, 0x35);
    std::vector<std::uint8_t> seed;
    AddRecord(seed, kTab);
    AddRecord(seed, kSubscribe, Ints({kMailbox, 1}));
    AddRecord(seed, kStart, Joined({Ints({kMailbox}), Format()}));
    AddRecord(seed, kChunk, Joined({Ints({kMailbox, 64}), pcm}));
    AddRecord(seed, kEnd, Ints({kMailbox}));
    AddRecord(seed, kList, Ints({kMailbox}));
    AddRecord(seed, kPlay, Ints({kDevice, 1, 50}));
    AddRecord(seed, kStop);
    Control(seed, 0xFE);
    AddRecord(seed, kChime, Ints({1, kDevice}));
    AddRecord(seed, kMarkNew, Ints({1}));
    AddRecord(seed, kPrompt, Ints({kDevice}));
    for (Pick pick : {kTextA, kTextB, kLiveStop, kCallLogCount, kRings, kCallLog}) AddRecord(seed, pick);
    AddRecord(seed, kLive, Ints({kDevice}));
    AddRecord(seed, kClipEnd, Ints({3}));
    AddRecord(seed, kSetRings, Ints({24}));
    AddRecord(seed, kGreetingStart, Joined({Ints({kMailbox}), Format()}));
    AddRecord(seed, kGreetingChunk, Joined({Ints({kMailbox, 64}), pcm}));
    AddRecord(seed, kGreetingEnd, Ints({kMailbox}));
    AddRecord(seed, kGreetingState, Ints({kMailbox}));
    AddRecord(seed, kGreetingPlay, Ints({kDevice, kMailbox}));
    AddRecord(seed, kGreetingDefault, Ints({kMailbox}));
    AddRecord(seed, kDelete, Ints({1}));
    WriteSeed(root, "messagingservice", "voicemail", seed);

    seed.clear();
    AddRecord(seed, kStations);
    AddRecord(seed, kCall, Ints({186, 2}));
    Control(seed, 0xFE);
    AddRecord(seed, kTalk, Joined({Format(), Ints({186, 1})}));
    AddRecord(seed, kSpeech, Joined({Ints({8}), std::vector<std::uint8_t>(8, 0x7f)}));
    AddRecord(seed, kSpeech, Joined({Ints({4000}), std::vector<std::uint8_t>(8, 0x7f)}));
    AddRecord(seed, kSilence);
    Control(seed, 0xFE);
    AddRecord(seed, kTalk, Joined({Format(), Ints({186, 2})}));
    AddRecord(seed, kSpeech, Joined({Ints({4}), std::vector<std::uint8_t>(4, 0x10)}));
    Control(seed, 0xFE);
    Control(seed, 0xFF);
    Control(seed, 0xFE);
    AddRecord(seed, kSpeech, Joined({Ints({4}), std::vector<std::uint8_t>(4, 0x10)}));
    AddRecord(seed, kHangUp, Ints({186, 2}));
    WriteSeed(root, "messagingservice", "intercom", seed);

    seed.clear();
    AddRecord(seed, kChunk, Joined({Ints({kMailbox, 4}), {1, 2, 3, 4}}));
    AddRecord(seed, kStart, Joined({Ints({kMailbox}), Format()}));
    AddRecord(seed, kChunk, Joined({Ints({kMailbox, 0x7fffffff}), {1, 2, 3, 4}}));
    AddRecord(seed, kStart, Ints({kMailbox}));
    AddRecord(seed, kEnd, Ints({999}));
    AddRecord(seed, kStart, Joined({Ints({kMailbox}), Format()}));
    Control(seed, 0xFF);
    AddRecord(seed, kEnd, Ints({kMailbox}));
    AddRecord(seed, kPlay, Ints({kDevice}));
    AddRecord(seed, kChime, Ints({777, kDevice}));
    WriteSeed(root, "messagingservice", "faults", seed);

    seed.clear();
    AddRecord(seed, kPhotoTree, Ints({1, 0}));
    AddRecord(seed, kPhoto, Ints({60, 160, 120, 2, 0, 0}));
    AddRecord(seed, kPhoto, Ints({60, 160, 120, 2, 7, 0}));
    AddRecord(seed, kPhoto, Ints({60, 0x7fffffff, 120, 1, 0, 0}));
    AddRecord(seed, kSaverPicture, Ints({61, 800, 480, 1}));
    AddRecord(seed, kSaverPicture, Ints({61, 800, 480, -1}));
    AddRecord(seed, kSaverPicture, Ints({61}));
    AddRecord(seed, kWakeTab);
    AddRecord(seed, kSaverNotice);
    WriteSeed(root, "messagingservice", "photos", seed);

    seed.clear();
    AddRecord(seed, kMailList, Ints({200}));
    AddRecord(seed, kMailBody, Ints({200, 0}));
    AddRecord(seed, kMailAction, Ints({200, 0, 1}));
    AddRecord(seed, kMailAction, Ints({200, 5, 2}));
    AddRecord(seed, kMailBody, Ints({201, 0}));
    AddRecord(seed, kMailAction, Ints({200, 0, 0}));
    WriteSeed(root, "messagingservice", "email", seed);
}
