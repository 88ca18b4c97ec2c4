#pragma once
// The user manual shown and printed by the instructions window. It is laid out for a
// monospaced display in which a full-width character takes two columns.

#include <string>
#include <vector>

namespace gui {

// The manual's lines, in order. `webHost` names the support web site.
std::vector<std::string> 生成说明行(const std::string& webHost);

// The manual as one text: every line followed by CR LF.
std::string 生成说明内容(const std::string& webHost);

}  // namespace gui
