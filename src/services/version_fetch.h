#pragma once

#include <string>
#include <string_view>

namespace tavrosine {

// Names the vendor's server for the update check instead of kVendorHost: "host" or
// "host:port". Tests and staging point the check at a server of their own with it.
inline constexpr const char* kUpdateServerVariable = "TAVROSINE_UPDATE_SERVER";

// "http://<server>/files/tavrosine.dat", the server taken from kUpdateServerVariable when set.
std::string VersionFileUrl();

// Asks the server named by url for it with a plain HTTP/1.0 GET and returns the first three
// characters of the body of its "200" answer, spaces trimmed; "" on any failure: no answer
// within ten seconds (name lookup, connection and exchange together), another status, or an
// answer cut short. The default user agent stands in when user_agent is "". Needs a
// QCoreApplication; waits in a local event loop that keeps the windows painted, while mouse
// and keyboard input waits until the answer is in.
std::string FetchVersionText(std::string_view url, std::string_view user_agent);

// The version text of a whole HTTP answer: the body of a "200" answer up to a further blank
// line, spaces trimmed, three characters; "" for any other status, an answer without a
// header, or one shorter than the length its header announced.
std::string VersionTextOf(std::string_view answer);

// The integer a version text starts with: "271" → 271, "099" → 99, "abc" and "" → 0.
int VersionNumberOf(std::string_view text);

}  // namespace tavrosine
