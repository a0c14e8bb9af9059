#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One named record of a thermostat's configuration: a set-point type, an HVAC mode or a fan mode.
class CHVACRecord {
public:
    CHVACRecord() = default;
    CHVACRecord(const CQMString& name, int id) : m_strName(name), m_nID(id) {}
    virtual ~CHVACRecord() = default;

    const CQMString& GetName() const { return m_strName; }
    int GetID() const { return m_nID; }

protected:
    // The name and the id, the first items of every record.
    bool ReadHead(CQMMSG& record);

    CQMString m_strName;
    int m_nID = 0;
};

// One set-point type; the id is its type: 1 the upper and 2 the lower temperature, 4 and 8 humidity.
class CHVACSetPoint : public CHVACRecord {
public:
    static constexpr int kNotSettable = 0x7fff;

    CHVACSetPoint() = default;
    CHVACSetPoint(const CQMString& name, int typeId, int setMessageId, int controlColour, int tileColour,
                  int reserved, int minimum, int maximum, std::uint8_t pulse);

    bool Read(CQMMSG& record);

    int GetTypeID() const { return m_nID; }
    int GetSetMessageID() const { return m_nSetMessageID; }
    int GetControlColour() const { return m_nControlColour; }
    int GetTileColour() const { return m_nTileColour; }
    int GetReserved() const { return m_nReserved; }
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    std::uint8_t GetPulse() const { return m_bPulse; }
    void SetPulse(std::uint8_t pulse) { m_bPulse = pulse; }
    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }

private:
    int m_nSetMessageID = kNotSettable;
    int m_nControlColour = 0;
    int m_nTileColour = 0;
    int m_nReserved = 0;
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    std::uint8_t m_bPulse = 0;
    int m_nValue = 0;
};

// An HVAC mode or a fan mode. For HVAC modes the mask's bits 0 and 1 say which set-point types
// apply, bits 8 and 9 which of them may be changed.
class CHVACMode : public CHVACRecord {
public:
    CHVACMode() = default;
    CHVACMode(const CQMString& name, int id, int setPointMask) : CHVACRecord(name, id), m_nSetPointMask(setPointMask) {}

    bool Read(CQMMSG& record);
    int GetSetPointMask() const { return m_nSetPointMask; }

private:
    int m_nSetPointMask = 0;
};

// An owned list of records found by id or by position.
template <typename Record>
class CHVACRecordList {
public:
    int GetCount() const { return static_cast<int>(m_records.size()); }
    Record* GetAt(int index) const {
        return index >= 0 && index < GetCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
    }
    int IndexOf(int id) const {
        for (int i = 0; i < GetCount(); ++i)
            if (m_records[static_cast<std::size_t>(i)]->GetID() == id) return i;
        return -1;
    }
    Record* Find(int id) const { return GetAt(IndexOf(id)); }
    void Add(std::unique_ptr<Record> record) { m_records.push_back(std::move(record)); }
    void RemoveAll() { m_records.clear(); }

    // Replaces the list by the count and records of a reply. A count above the limit is reported
    // and leaves the list empty; its records are read past, so that the items after them decode
    // in place. False when the record ended early.
    bool Read(CQMMSG& record, int limit, int assertLine);

private:
    std::vector<std::unique_ptr<Record>> m_records;
};

// One series the history view plots: kinds 1 to 3 are values, 4 a state.
struct CHVACHistoryItem {
    bool Read(CQMMSG& record);

    CQMString m_strName;
    int m_nKind = 0;
    int m_nReserved = 0;
    int m_nColour = 0;  // a theme colour index, or a colour when the top byte is set
};

class CHVACHistoryConfig {
public:
    static constexpr int kMaxItems = 256;

    int GetMessageID() const { return m_nMessageID; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CHVACHistoryItem* GetAt(int index) const;
    bool Read(CQMMSG& record);

private:
    int m_nMessageID = 0x7fff;
    std::vector<CHVACHistoryItem> m_items;
};

// The entries of one day program: times in minutes after midnight (0 to 1440) with the two
// values and the fan of each.
class CHVACScheduleDay {
public:
    static constexpr int kMaxEntries = 8;
    static constexpr int kEndOfDay = 1440;

    explicit CHVACScheduleDay(int entries = 0);

    // The day mask, then this day's entries as the record holds them: entriesPerDay of them,
    // of which the day keeps its own count.
    bool Read(CQMMSG& record, int entriesPerDay);
    void Write(CQMMSG& record, int entriesPerDay) const;

    int m_nDayMask = 0;
    int m_nEntries;
    int m_time[kMaxEntries] = {};
    int m_value1[kMaxEntries] = {};
    int m_value2[kMaxEntries] = {};
    int m_fan[kMaxEntries] = {};
};

class CHVACSchedule {
public:
    // The id, the entries per day and the day count: the record's entries per day and its day
    // count come back, the schedule keeps at most 8 entries per day.
    bool ReadHead(CQMMSG& record, int& entriesPerDay, int& dayCount);
    // The head, then the days, each made with the schedule's entries per day.
    bool Read(CQMMSG& record);
    void Write(CQMMSG& record) const;

    int GetID() const { return m_nID; }
    int GetEntriesPerDay() const { return m_nEntriesPerDay; }
    int GetDayCount() const { return static_cast<int>(m_days.size()); }
    CHVACScheduleDay* GetDay(int index) const;
    // The first day whose mask holds the weekday (taken modulo 256); 0 when none does.
    int FindDayIndex(int weekday) const;

private:
    int m_nID = 0;
    int m_nEntriesPerDay = 0;
    std::vector<std::unique_ptr<CHVACScheduleDay>> m_days;
};
