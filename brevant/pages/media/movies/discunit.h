#pragma once
#include <cstdint>

class CMessageSink;

// Requests of the disc-changer and movie pages; the page's sink id is the sender id.
void SendDiscCommand(CMessageSink* sink, int unit, int command);
void RequestDiscInfo(CMessageSink* sink, int unit);
// Plays a title: first is the genre index, second the title id.
void SendDiscSelect(CMessageSink* sink, int unit, int first, int second);
void SubscribeDiscUnit(CMessageSink* sink, int unit);
void UnsubscribeDiscUnit(CMessageSink* sink, int unit);
void RequestDiscGenres(CMessageSink* sink, int unit);
// A record with the unit id and, when asked, the sink's id.
void SendUnitRequest(CMessageSink* sink, int unit, std::int16_t messageId, int withSinkID);
