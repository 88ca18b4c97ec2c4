#pragma once
// HTML character references (&amp;, &#20013;, &#x4E2D;, &nbsp; ...) decoded to UTF-8.

#include <string>
#include <string_view>

namespace spreadsheet::import {

// Unknown references stay as written, as browsers show them.
std::string decodeEntities(std::string_view text);

}  // namespace spreadsheet::import
