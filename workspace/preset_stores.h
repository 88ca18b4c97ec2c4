#pragma once
// The stores the window offers for step 1, in the order of its list. The last entry is no
// store: choosing it switches on the custom-name box, and step 1 then takes the name typed
// there.

#include <array>
#include <string_view>

namespace workspace {

inline constexpr std::string_view kCustomStoreEntry = "自定义门店名称";

inline constexpr std::array<std::string_view, 5> kPresetStores = {
    "云泽国内出发店", "云泽国际出发店", "云泽国际到达店", "贩卖机仓库（国内店）",
    kCustomStoreEntry};

// The entry selected at start-up, and so the store of a run that names none.
inline constexpr std::string_view kDefaultStore = kPresetStores.front();

}  // namespace workspace
