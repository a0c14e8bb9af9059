/*
 * Drives one tuner of the box: control calls become command texts on the shared line, and the
 * reply lines set the status and the texts. The letter picked in OnComponentInit works both ways,
 * addressing commands and filtering replies, so it has to be set before either. On the Sirius
 * type, tuning to a channel starts a wait that OnComponentIdle later ends with queries for the
 * station, artist and title.
 */
#include "drivers/nuvodrv/nuvot2tuner.h"

#include <cstdlib>

#include "drivers/lineport/lineport.h"
#include "drivers/nuvodrv/nuvocommand.h"
#include "drivers/nuvodrv/nuvot2interface.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

bool Begins(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The text from the position up to the next double quote, or to the end.
std::string Quoted(std::string_view line, std::size_t from) {
    // substr throws for a start beyond the end, so a short line gives an empty text here instead.
    // When the closing quote is missing, find returns npos and the whole rest is kept.
    if (from >= line.size()) return {};
    const std::string_view rest = line.substr(from);
    return std::string(rest.substr(0, rest.find('"')));
}

// A tuner's numbers (frequencies, channels) have a few digits: eight are read at most, so that a
// garbled line's long run of digits neither overflows the parse nor the status it is scaled into.
constexpr std::size_t kNumberDigits = 8;

int IntAt(std::string_view text, std::size_t at) {
    // atoi needs a terminated string, which a view does not promise, hence the copy. Text without
    // leading digits reads as 0.
    return at < text.size() ? std::atoi(std::string(text.substr(at, kNumberDigits)).c_str()) : 0;
}

}  // namespace

CNuvoT2Tuner::CNuvoT2Tuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {
    SetDeviceNetID(1);
    if (def->TypeID() == kXM || def->TypeID() == kSirius) {
        m_nBand = 0;
        m_nChannel = 1;
    }
}

int CNuvoT2Tuner::ReadData(CQMFile* file, int version) {
    // The base part comes first both here and in WriteData, and the two must keep the same order.
    // If it fails, the client part is not touched and the result is 0.
    return CAudioTuner::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CNuvoT2Tuner::WriteData(CQMFile* file, int version) {
    return CAudioTuner::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CNuvoT2Tuner::OnComponentInit() {
    // Any net ID other than 2 means tuner A, including the 1 set by the constructor.
    m_cLetter = DeviceNetID() == 2 ? 'B' : 'A';
    SetProducerName(CQMString(NuvoCommand::Text("NuvoT2Tuner %c", m_cLetter).c_str()));
}

void CNuvoT2Tuner::OnComponentIdle() {
    // TuneTo restarts the timer for each Sirius channel, so a quick run through several channels
    // ends in one set of queries, sent once more than 1500 ms have passed since the last.
    if (m_bInfoRequest && m_infoTimer.Elapsed() > kInfoDelayMs) {
        for (const char* text : {"STATUS", "CHAN", "ARTIST", "TITLE"}) Queue(text);
        m_bInfoRequest = 0;
    }
    CAudioTuner::OnComponentIdle();
}

// Without a T2 line the command goes nowhere.
void CNuvoT2Tuner::Queue(const std::string& text) {
    if (CNuvoT2Interface* port = LinePortOf<CNuvoT2Interface>(*this)) port->Queue(m_cLetter, text);
}

// Letter 0 makes the record the bare text, as commands without a tuner letter need.
void CNuvoT2Tuner::QueueRaw(const std::string& text) {
    if (CNuvoT2Interface* port = LinePortOf<CNuvoT2Interface>(*this)) port->Queue(0, text);
}

void CNuvoT2Tuner::ClearTexts() {
    m_strStation = CQMString();
    m_strArtist = CQMString();
    m_strTitle = CQMString();
}

void CNuvoT2Tuner::SetText(CLockedText& text, const std::string& value) {
    const CQMString next(value.c_str());
    // Status replies repeat the same texts; leaving early keeps the change flag for real changes.
    if (text == next) return;
    text = next;
    m_bTextChanged = 1;
}

// A tuner that is already on AM keeps its texts and is sent no band command. Otherwise the texts
// are cleared first, as they belong to the station being left.
int CNuvoT2Tuner::TunerAM(CAudioZone*) {
    if (!IsOn()) TunerOn();
    if (IsBandAM()) return 1;
    ClearTexts();
    Queue("SRCAM");
    CAudioTuner::TunerAM(nullptr);
    return 1;
}

int CNuvoT2Tuner::TunerFM(CAudioZone*) {
    if (!IsOn()) TunerOn();
    if (IsBandFM()) return 1;
    ClearTexts();
    Queue("SRCFM");
    CAudioTuner::TunerFM(nullptr);
    return 1;
}

// The band is not noted here: m_bSirius changes only when ParseOn reads a band from a reply.
int CNuvoT2Tuner::TunerSirius() {
    if (!IsOn()) TunerOn();
    if (ComponentType() == kSirius) Queue("SRCSR");
    return 1;
}

int CNuvoT2Tuner::TunerOn() {
    if (ComponentType() == kSirius) QueueRaw("*ON");
    else Queue("ON");
    CAudioTuner::TunerOn();
    return 1;
}

int CNuvoT2Tuner::TunerOff() {
    if (ComponentType() == kSirius) QueueRaw("*OFF");
    else Queue("OFF");
    CAudioTuner::TunerOff();
    return 1;
}

// Where the seek stops is known only from the box, so no frequency is set here.
int CNuvoT2Tuner::SeekUp(CAudioZone*) {
    ClearTexts();
    Queue("SEEK+");
    return 1;
}

int CNuvoT2Tuner::SeekDown(CAudioZone*) {
    ClearTexts();
    Queue("SEEK-");
    return 1;
}

int CNuvoT2Tuner::TuneTo(int value, int, CAudioZone*) {
    if (!IsOn()) return 0;
    ClearTexts();
    if (ComponentType() == kSirius) {
        // On this type the size of the value selects the band: 97100 is sent as FM97.10, 10100 as
        // AM1010, 25 as SR25 and 971 as FM97.10. A value in none of the ranges, such as 2000,
        // sends nothing but has still cleared the texts, and the call returns 1.
        if (value > 87000) {
            Queue(NuvoCommand::Text("FM%.2f", value * 0.001));
            SetStatus(kStatusFM, value);
        } else if (value >= 5001) {
            Queue(NuvoCommand::Text("AM%d", value / 10));
            SetStatus(kStatusAM, value);
        } else if (value >= 0 && value <= 255) {
            Queue(NuvoCommand::Text("SR%d", value));
            SetStatus(kStatusSirius, value);
            m_bInfoRequest = 1;
            m_infoTimer.Restart();
        } else if (value >= 256 && value <= 1079) {
            Queue(NuvoCommand::Text("FM%.2f", value * 0.1));
            SetStatus(kStatusFM, m_nBaseSetting ? value * 100 : value);
        }
        return 1;
    }
    if (IsXMTuner()) {
        if (value < 1 || value > 255) return 0;
        m_nBand = 0;
        m_nChannel = value;
        static constexpr const char* kDigits[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                                  "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
        // Channel 7 becomes "007" and is typed as ZERO, ZERO, SEVEN between DIR and ENTER. The
        // range check above keeps it to three digits, each a valid index into the key words.
        const std::string digits = NuvoCommand::Text("%03d", value);
        CNuvoT2Interface* port = LinePortOf<CNuvoT2Interface>(*this);
        if (!port) return 1;
        // The first four direct-entry keys carry the box's 75 ms pause (kept, not paced by).
        port->Queue(m_cLetter, "DIR");
        for (const char digit : digits) port->Queue(m_cLetter, kDigits[digit - '0']);
        port->Queue(m_cLetter, "ENTER");
        return 1;
    }
    // The band in force decides the unit: on FM 971 means 97.10, on AM 10100 means 1010. The
    // status is left to the reply.
    if (IsBandFM()) Queue(NuvoCommand::Text("FM%.2f", value * 0.1));
    else if (IsBandAM()) Queue(NuvoCommand::Text("AM%d", value / 10));
    return 1;
}

void CNuvoT2Tuner::ParseReply(std::string_view line) {
    const std::size_t n = line.size() + 1;  // with its CR
    // A line such as #OFF has no letter and concerns the whole box. It must be handled before the
    // letter test below, which would drop it.
    if (line.size() >= 3 && line[1] == 'O' && line[2] == 'F') {
        CTraceProducer::Trace(". Tuner %c OFF", m_cLetter);
        ClearTexts();
        SetStatus(kStatusPower, 0);
        return;
    }
    // In #T'A'ON,FM97.10 the letter stands at 3 and the payload starts at 5. The length test keeps
    // both positions within the line.
    if (line.size() < 5 || line[1] != 'T' || line[3] != m_cLetter) return;
    const std::string_view p = line.substr(5);
    if (Begins(p, "ON")) {
        ParseOn(p, line);
    } else if (Begins(p, "OF")) {
        CTraceProducer::Trace(". Tuner %c OFF", m_cLetter);
        SetStatus(kStatusPower, 0);
    } else if (Begins(p, "DISP") && n > 11) {
        if (IsXMTuner()) {
            // DISP fills positions 5 to 8 and the opening quote 9, so the text starts at 10.
            std::string text = Quoted(line, 10);
            // Where char is signed, a byte above 127 is negative and the test would miss it
            // without the cast.
            for (char& c : text)
                if (static_cast<unsigned char>(c) >= 128) c = ' ';
            SetText(m_strArtist, text);
        }
    } else if (Begins(p, "RDSRT") && n > 12) {
        CTraceProducer::Trace(". RDS text: %s", Quoted(line, 11).c_str());
    } else if (ComponentType() == kSirius) {
        ParseSiriusInfo(p);
    }
}

void CNuvoT2Tuner::ParseOn(std::string_view p, std::string_view line) {
    // In ON,FM97.10 the band stands at 3 and its number at 5. A bare ON leaves the band empty and
    // ends in the last branch.
    const std::string_view band = p.size() >= 5 ? p.substr(3, 2) : std::string_view();
    if (band == "FM") {
        const double frequency = std::atof(std::string(p.substr(5, kNumberDigits)).c_str());
        CTraceProducer::Trace(". Tuner %c  FM %.2f", m_cLetter, frequency);
        m_bSirius = 0;
        ClearTexts();
        // The status holds tenths, so 97.10 is stored as 971. An XM tuner loses its texts here but
        // keeps its status.
        if (!IsXMTuner()) SetStatus(kStatusFM, static_cast<int>(frequency * 10));
    } else if (band == "AM") {
        const int k = IntAt(p, 5);
        CTraceProducer::Trace(". Tuner %c  AM %d", m_cLetter, k);
        m_bSirius = 0;
        ClearTexts();
        if (!IsXMTuner()) SetStatus(kStatusAM, k * 10);
    } else if (band == "WX") {
        CTraceProducer::Trace(". Tuner %c  Weather channel %d", m_cLetter, IntAt(p, 5));
        m_bSirius = 0;
    } else if (band == "XM") {
        // A line shorter than 15 characters ends before the opening quote of the name in
        // #T'A'ON,XM007,"Name" and is ignored.
        if (!IsXMTuner() || line.size() + 1 <= 15) return;
        const std::string_view digits = p.substr(5, std::min<std::size_t>(3, p.substr(5).find(',')));
        const int channel = std::atoi(std::string(digits).c_str());
        CTraceProducer::Trace(". Tuner %c  XM %d", m_cLetter, channel);
        SetStatus(kStatusXM, channel);
        const std::size_t quote = p.find('"', 5);
        if (quote != std::string_view::npos) {
            const std::string name = Quoted(p, quote + 1);
            CTraceProducer::Trace(". %s", name.c_str());
            SetText(m_strStation, name);
        }
        m_bSirius = 0;
    } else if (band == "SR") {
        const int channel = IntAt(p, 5);
        CTraceProducer::Trace(". Tuner %c  Sirius %d", m_cLetter, channel);
        // This has to come before the test below, because IsSiriusTuner looks at this flag.
        m_bSirius = 1;
        if (IsSiriusTuner()) SetStatus(kStatusSirius, channel);
    } else {
        CTraceProducer::Trace(". Tuner %c ON", m_cLetter);
        if (IsXMTuner()) SetStatus(kStatusXM, 0);
    }
}

void CNuvoT2Tuner::ParseSiriusInfo(std::string_view p) {
    if (Begins(p, "CHAN")) {
        // Any CHAN reply cancels the waiting queries, even when its name is then ignored because
        // the last band reported was another one.
        m_bInfoRequest = 0;
        if (!m_bSirius) return;
        const std::string name = Quoted(p, 5);
        CTraceProducer::Trace(". station name: %s", name.c_str());
        SetText(m_strStation, name);
    } else if (Begins(p, "ARTIST")) {
        const std::string artist = Quoted(p, 7);
        CTraceProducer::Trace(". artist: %s", artist.c_str());
        SetText(m_strArtist, artist);
    } else if (Begins(p, "TITLE")) {
        const std::string title = Quoted(p, 6);
        CTraceProducer::Trace(". track: %s", title.c_str());
        SetText(m_strTitle, title);
    }
}
