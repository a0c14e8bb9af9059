#include "brevant/pages/media/kit/lbaudioitem.h"

#include <algorithm>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/kit/coverart.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
const char16_t kDash[] = u"-";

std::u16string Placeholder(char16_t initial) {
    if (initial == 0) {
        CQMString text("Searching...", "Media");
        const char16_t* chars = text;
        return std::u16string(chars, static_cast<std::size_t>(text.GetLength()));
    }
    return std::u16string(1, initial) + u"...";
}

std::u16string Wide(CQMString text) {
    const char16_t* chars = text;
    return std::u16string(chars, static_cast<std::size_t>(text.GetLength()));
}

// Rows are made by the thousand: they take a sink id only when they register.
constexpr std::int16_t kNoSinkYet = CMessageSink::kNoID;
}  // namespace

CLBAudioItem::CLBAudioItem(CAudioListBox* list, int kind, int a, int b, int index, char16_t initial)
    : CListTextItem(index, nullptr, 0, nullptr), CMessageSink(kNoSinkYet), m_nKind(static_cast<std::uint8_t>(kind)),
      m_nA(a), m_nB(b), m_placeholder(Placeholder(initial)), m_pList(list) {
    SetText(CQMString(m_placeholder.c_str()));
}

CLBAudioItem::~CLBAudioItem() {
    if (m_bTaskQueued && g_pLiveMainWnd) g_pLiveMainWnd->CancelTasks(this);
    if (m_nState & (kRequested | kTextOnly)) Unregister();
}

void CLBAudioItem::Unregister() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CLBAudioItem::Fill(const CQMString& text) {
    CQMString copy(text);
    m_columns[0] = static_cast<const char16_t*>(copy);
    SetText(text);
    m_nState |= kLoaded;
}

// Requests.

void CLBAudioItem::Request() {
    if (!(m_nState & kRequested)) {
        if (CQMServer* server = GetServer()) {
            if (!(m_nState & kTextOnly)) {
                NewID();
                server->AddSink(this);
            }
        }
    }
    auto* record = new CQMMSG(ID(), kMsgRowRequest);
    record->PutInt(m_nKind);
    record->PutInt(m_nA);
    record->PutInt(m_nB);
    record->PutInt(index);
    record->PutInt(m_pList->GetSourceID());
    m_nState |= kRequested;
    m_nState &= static_cast<std::uint8_t>(~kLinkLost);
    m_pList->QueueRequest(this, record);
}

void CLBAudioItem::CancelRequest() {
    if (!(m_nState & kRequested)) return;
    m_nState &= static_cast<std::uint8_t>(~kRequested);
    if (!(m_nState & kTextOnly)) Unregister();
}

void CLBAudioItem::OnConnectionChanged(int state) {
    if (!state) {
        if (m_nState & kRequested) m_nState |= kLinkLost;
        return;
    }
    if ((m_nState & kRequested) && !(m_nState & kLoaded) && (m_nState & kLinkLost)) Request();
}

// Texts.

const char16_t* CLBAudioItem::GetColumnText(int column, int* length) {
    if (!(m_nState & (kLoaded | kRequested))) Request();
    if (m_nState & kLoaded) {
        const std::u16string& text = m_columns[std::clamp(column, 0, kMaxColumns - 1)];
        *length = static_cast<int>(text.size());
        return text.c_str();
    }
    if (column == 0) {
        *length = static_cast<int>(m_placeholder.size());
        return m_placeholder.c_str();
    }
    return kDash;
}

const char16_t* CLBAudioItem::GetFittedText(int width, int* length) {
    if (!(m_nState & kLoaded)) return GetColumnText(0, length);
    if (!m_bFitted) {
        m_fitted = m_columns[0];
        // An empty text has nothing to shorten.
        if (!m_fitted.empty() && g_pFontServer) {
            const int size = m_pList->GetFontSize();
            if (g_pFontServer->GetTextExtent(size, m_fitted.c_str(), static_cast<int>(m_fitted.size())).width >= width) {
                m_fitted.back() = u'.';
                m_fitted += u"..";
                while (m_fitted.size() > 3 &&
                       g_pFontServer->GetTextExtent(size, m_fitted.c_str(), static_cast<int>(m_fitted.size())).width > width)
                    m_fitted.erase(m_fitted.size() - 4, 1);
            }
        }
        m_bFitted = 1;
    }
    *length = static_cast<int>(m_fitted.size());
    return m_fitted.c_str();
}

CQMString CLBAudioItem::GetFullText() const {
    if (m_bShortened) return CQMString(m_fullFirst.c_str());
    return GetText();
}

// Answers.

void CLBAudioItem::OnMessage(CQMMSG* record) {
    const std::int16_t id = record->MessageID();
    if (id != kMsgRowReply && id != kMsgRowText) return;
    if (id == kMsgRowReply) ReadEntry(record);
    CQMString text;
    if (record->GetString(text)) SplitColumns(Wide(text));
    else if (!(m_nState & kLoaded)) SplitColumns(m_placeholder);
    m_nState &= static_cast<std::uint8_t>(~kRequested);
    if (!m_pList->WantsArt()) {
        m_nState |= kLoaded;
        Unregister();
        m_pList->ItemUpdated(this, 1);
        return;
    }
    TakeArt(id == kMsgRowReply ? record : nullptr);
}

void CLBAudioItem::ReadEntry(CQMMSG* record) {
    std::int32_t value = 0;
    if (record->GetInt(&value)) {
        if (value < 0 || value > kMaxEntryID) QMAssert("lbaudioitem", 382, 1);
        m_nID = static_cast<std::uint16_t>(value);
    }
    if (record->GetInt(&value)) {
        if (value < 0 || value > kMaxEntryID) QMAssert("lbaudioitem", 383, 1);
        m_nSecondID = static_cast<std::uint16_t>(value);
    }
    if (record->GetInt(&value)) m_nValue = value;
}

// Up to the list's column count, split at TABs; further TABs stay in the last column. Every
// column but the last is shortened to its width, column 0's full text kept aside when it was.
void CLBAudioItem::SplitColumns(std::u16string text) {
    for (std::u16string& column : m_columns) column.clear();
    m_bFitted = 0;
    m_bShortened = 0;
    m_fullFirst.clear();
    const int count = m_pList->GetColumns();
    int column = 0;
    while (column < count - 1) {
        const std::size_t tab = text.find(u'\t');
        if (tab == std::u16string::npos) break;
        m_columns[column++] = text.substr(0, tab);
        text.erase(0, tab + 1);
    }
    m_columns[column] = text;
    SetText(CQMString(m_columns[0].c_str()));
    if (count <= 1 || !g_pFontServer) return;
    const int size = m_pList->GetFontSize();
    for (int i = 0; i < count - 1; ++i) {
        if (m_columns[i].empty()) continue;
        const std::u16string fitted = Wide(FitTextToWidth(size, CQMString(m_columns[i].c_str()), m_pList->GetColumnWidth(i)));
        if (fitted == m_columns[i]) continue;
        if (i == 0) {
            m_fullFirst = m_columns[0];
            m_bShortened = 1;
        }
        m_columns[i] = fitted;
    }
}

// A list with art: the text alone keeps the row counted until the record with the art comes.
void CLBAudioItem::TakeArt(CQMMSG* record) {
    std::int32_t size = 0;
    if (!record || !record->GetInt(&size)) {
        m_nState |= kLoaded | kTextOnly;
        m_pList->ItemUpdated(this, 0);
        return;
    }
    Unregister();
    m_nState |= kLoaded;
    m_nState &= static_cast<std::uint8_t>(~kTextOnly);
    if (!coverart::Read(record, size, m_art, "lbaudioitem")) {
        m_pList->ItemUpdated(this, 1);
        return;
    }
    coverart::Decode(this, m_bTaskQueued);
}
