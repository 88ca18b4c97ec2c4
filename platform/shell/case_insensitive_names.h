#pragma once
// Drive D: stands for a Windows drive, whose file names match without regard to letter case:
// "盘点报表-盘点差异.XLS" is the file a step asks for as "盘点报表-盘点差异.xls".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// `folder` joined with `parts`, each part replaced by the name of the entry that is there
// under another letter case when none is there under its own (the first such name in
// listing order when several are). From the first part that matches nothing on, the parts
// are joined as they are (a file or folder yet to be made). Letter case here is that of the
// Latin letters A to Z.
std::filesystem::path withNamesOnDisk(const std::filesystem::path& folder,
                                      const std::vector<std::string>& parts);

// A to Z for a to z; every other byte as it is.
char upperLetter(char c);
// Whether two names are the same but for the letter case of A to Z.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
