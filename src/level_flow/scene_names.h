#pragma once
// Every scene the game opens by its name, named once. `familyday --check-scenes` fails when one of
// them is missing, since the game would stop at the first button that opens it.
#include <array>
#include <string_view>

namespace fd::scenes {

// The first scene of a start, behind its loading cover.
inline constexpr const char* kMainMenu = "MainMenu";
// The character shop the play button opens.
inline constexpr const char* kShop = "Inappurchase";
inline constexpr const char* kLevelSelector = "LevelSelector";
// The loading screen between the level list and the day.
inline constexpr const char* kLoading = "Loading";
// The day itself: every level plays in it.
inline constexpr const char* kDay = "Day_Scene";

inline constexpr std::array<std::string_view, 5> kLoadedByName = {kMainMenu, kShop, kLevelSelector, kLoading,
                                                                  kDay};

}  // namespace fd::scenes
