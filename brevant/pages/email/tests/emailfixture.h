#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brevant/pages/email/emailpage.h"
#include "brevant/pages/email/messagelist.h"
#include "brevant/pages/email/messagelistpanel.h"
#include "brevant/pages/email/messageview.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/textlistfixture.h"
#include "brevant/ui/textlabel.h"
#include "common/qmmsg.h"

namespace emailtest {

inline constexpr int kMailbox = 4;
inline constexpr int kOtherMailbox = 9;
inline constexpr int kFont = textlisttest::kFontSize;
inline constexpr std::int16_t kFenceId = 4780;  // every glyph 10 pixels wide

// One message as the controller lists it.
struct Row {
    int flag;
    std::string sender;
    std::string subject;
    int month = 3, day = 14, hour = 13, minute = 5;
};

inline std::vector<std::int32_t> IntsOf(const qmtest::WireRecord& record) { return qmtest::Int32s(record); }

inline qmtest::WireRecord Ints(std::int16_t sender, std::int16_t id, const std::vector<std::int32_t>& values) {
    qmtest::WireRecord record{sender, id, {}};
    for (std::int32_t v : values) qmtest::AppendInt32(record.data, v);
    return record;
}

// The 9963 reply: n, then the rows in record order. cutAfter keeps only that many bytes of data.
inline qmtest::WireRecord ListReply(std::int16_t sink, const std::vector<Row>& rows, int announced = -1,
                                    int cutAfter = -1) {
    CQMMSG record(sink, CMessageList::kMsgList);
    record.PutInt(announced < 0 ? static_cast<int>(rows.size()) : announced);
    for (const Row& r : rows) {
        record.PutInt(r.flag);
        CQMTime time;
        time.SetRaw(2026, r.month, 0, r.day, r.hour, r.minute, 0, 0);
        record.PutTime(time);
        record.PutString(CQMString(r.sender.c_str()));
        record.PutString(CQMString(r.subject.c_str()));
    }
    qmtest::WireRecord wire = qmtest::WireRecord::From(record);
    if (cutAfter >= 0) wire.data.resize(static_cast<std::size_t>(cutAfter));
    return wire;
}

// A body record written item by item.
class Body {
public:
    explicit Body(int parts) { m_record.PutInt(parts); }
    Body& Text(const std::vector<std::string>& paragraphs) {
        m_record.PutInt(CMessageBodyPart::kText);
        m_record.PutInt(static_cast<int>(paragraphs.size()));
        for (const std::string& p : paragraphs) m_record.PutString(CQMString(p.c_str()));
        return *this;
    }
    Body& Bytes(int type, const std::vector<std::uint8_t>& bytes, int announced = -1) {
        m_record.PutInt(type);
        m_record.PutInt(announced < 0 ? static_cast<int>(bytes.size()) : announced);
        if (!bytes.empty()) m_record.PutData(bytes.data(), static_cast<int>(bytes.size()));
        return *this;
    }
    Body& Int(int value) {
        m_record.PutInt(value);
        return *this;
    }
    qmtest::WireRecord To(std::int16_t sink) {
        qmtest::WireRecord wire = qmtest::WireRecord::From(m_record);
        wire.senderId = sink;
        wire.messageId = CMessageView::kMsgBody;
        return wire;
    }

private:
    CQMMSG m_record{0, CMessageView::kMsgBody};
};

// A window that notes the commands that reach it from its children.
class CommandLog : public CQMWindow {
public:
    CommandLog(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}
    int OnCommand(int id, int) override {
        ids.push_back(id);
        return 1;
    }
    std::vector<int> ids;
};

// A logged-in link, the test font, the icon cache answering every icon with a red square and a
// host of 800 x 480.
class EmailTest : public textlisttest::TextListTest {
protected:
    void SetUp() override {
        TextListTest::SetUp();
        MakeHost(800, 480);
        ServeIcon(CIcon::kFormatPng, icontest::RedPng(32, 32));
        LogInToController();
        server.Pump(0);
        server.AddSink(&fence);
        theme.SetMetric(26, 4);  // the link's coming up reset the theme
    }
    void TearDown() override {
        server.RemoveSink(&fence);
        TextListTest::TearDown();
    }

    // Sends the record, then one to the fence sink behind it, and pumps until that came: the
    // record has been handled.
    void Deliver(const qmtest::WireRecord& record) {
        const std::size_t seen = fence.messages.size();
        controller.SendNow(record.Bytes());
        controller.SendNow(qmtest::WireRecord{fence.ID(), 4781, {}}.Bytes());
        EXPECT_TRUE(PumpUntil([&] { return fence.messages.size() > seen; }));
    }

    // Waits until the controller got a record of the id after the mark.
    bool Arrived(std::int16_t id, std::size_t from, std::size_t count = 1) {
        return PumpUntil([&] { return Sent(id, from).size() >= count; });
    }
    std::size_t Mark() { return controller.Received().size(); }
    std::vector<qmtest::WireRecord> Sent(std::int16_t id, std::size_t from = 0) {
        std::vector<qmtest::WireRecord> found;
        const std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].messageId == id) found.push_back(all[i]);
        return found;
    }
    // Everything the panel sent from the mark on, once a fence record sent now has come through.
    std::vector<qmtest::WireRecord> SentAfter(std::size_t from) {
        const std::size_t fences = Sent(kFenceId, from).size();
        CQMMSG fenceRecord(0, kFenceId);
        server.Send(&fenceRecord);
        EXPECT_TRUE(Arrived(kFenceId, from, fences + 1));
        std::vector<qmtest::WireRecord> found;
        std::size_t seen = 0;
        const std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = from; i < all.size() && seen <= fences; ++i) {
            if (all[i].messageId == kFenceId)
                ++seen;
            else
                found.push_back(all[i]);
        }
        return found;
    }
    // The list filled with the rows.
    void Fill(CMessageList* list, const std::vector<Row>& rows) {
        Deliver(ListReply(list->ID(), rows));
        EXPECT_TRUE(RowsMatch(list, rows)) << "rows " << list->GetCount();
    }
    static bool RowsMatch(CMessageList* list, const std::vector<Row>& rows) {
        if (list->GetCount() != static_cast<int>(rows.size())) return false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            CMessageItem* item = list->GetMessageAt(static_cast<int>(rows.size() - 1 - i));
            if (!item || item->GetSubject().Compare(rows[i].subject.c_str()) != 0) return false;
        }
        return true;
    }
    static std::string Text(const CQMString& s) {
        CQMString copy = s;
        copy.ConvertTochar();
        return static_cast<const char*>(copy);
    }
    static std::string LabelText(const CTextLabel* label) { return label ? Text(label->GetText()) : "<none>"; }

    servertest::RecordingSink fence;
};

}  // namespace emailtest
