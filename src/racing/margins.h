// Distances between horses as the racing world writes them: (ns), (hd),
// (nk), (1½), (12) ...
#pragma once

#include <string>
#include <string_view>

namespace verdano {

// The four-character margin text for a number of lengths given as decimal
// text (a CallLengths entry). The fraction signs are the Latin-1 bytes
// 188, 189 and 190.
std::string MarginText(std::string_view lengths);

}  // namespace verdano
