// The game's files are single-byte Latin-1 text; these convert what a player
// types (UTF-8 from the windows) so that a record always keeps its width.
#pragma once

#include <string>
#include <string_view>

namespace verdano {

// UTF-8 to Latin-1: characters outside Latin-1 become '?', control
// characters are dropped, malformed bytes become '?'.
std::string Utf8ToLatin1(std::string_view utf8);

// Latin-1 to UTF-8, for showing stored text.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace verdano
