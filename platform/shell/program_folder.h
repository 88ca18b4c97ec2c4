#pragma once
// Where the running program's file is: its data files and libraries ship beside it.

#include <filesystem>

namespace platform {

// The folder of the running program; empty when the system does not say.
std::filesystem::path programFolder();

}  // namespace platform
