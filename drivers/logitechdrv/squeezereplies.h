#pragma once
#include <string>
#include <string_view>

// Readers of the network music service's answers, each bounded by the text it is given.
namespace squeezereplies {

// The login cookie: the value after "Set-Cookie:" and its spaces, up to the first ";", CR, LF or
// the end; false when the answer is no "302 Found" with a cookie.
bool LoginCookie(std::string_view reply, std::string& cookie);
// A JSON value as the pages give it: the text after "\"key\":" up to the first "," or "}" or
// the end; false when the key is not there.
bool JSONField(std::string_view reply, const std::string& key, std::string& value);
// One leading "[" and trailing "]" removed, then one leading and trailing double quote.
std::string CleanField(std::string text);
// A field of the playback API's answers: after the quoted name, its first colon and any quotes
// and opening braces; up to the next comma or the end, without trailing quotes and braces.
bool PlaybackField(std::string_view reply, const std::string& name, std::string& value);
// The artwork address of a "&json=1" answer: from "http:" after "albumArt" to the next quote.
bool AlbumArtURL(std::string_view reply, std::string& url);
// A login form's value: "%", "&", "=", "+", "#", control characters and bytes above 127
// percent-encoded, spaces as "+", everything else as it is.
std::string FormValue(std::string_view text);

}  // namespace squeezereplies
