#pragma once
// Every key the game keeps in the preferences store, named once. Each value is a 32-bit integer;
// an absent key reads as 0.
#include <string>

namespace fd::keys {

// The level the gameplay scene plays when it next starts: 0..14, or 15 after the last win.
inline constexpr const char* kLevel = "Level";
// The highest open level; only ever raised by play.
inline constexpr const char* kSavedLevel = "SavedLevel";
// The coin balance.
inline constexpr const char* kTotalScore = "TotalScore";
// The chosen on-screen control scheme, 0..3.
inline constexpr const char* kControlNumber = "C_Num";
// 3 once the character shop has made its first-run setup.
inline constexpr const char* kFirstRun = "FirstRun";
// 3 once the guided reveal of the driving buttons has played on this install.
inline constexpr const char* kCarTutorial = "CarTutorial";
// The character last selected in the shop.
inline constexpr const char* kCarId = "CarID";
// 3 marks "done" / "owned" in the keys that are tested for it (never a mere non-zero).
inline constexpr int kMarkedValue = 3;

// Ownership of playable character `index`: "Car0", "Car1".
inline std::string carKey(int index) {
    return "Car" + std::to_string(index);
}

}  // namespace fd::keys
