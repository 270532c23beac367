#pragma once
// Keys of the preference store that carry game state between runs. A key never written reads as
// the default given beside it.
#include <string>
#include <string_view>

namespace game::PrefKeys {

inline constexpr std::string_view kBuildMissions = "BuildMissions";    // int, 0; 1 once set up
inline constexpr std::string_view kLastHelicopter = "LastHelicopter";  // int, 0: TrueFlyHeli index
inline constexpr std::string_view kLastStyleMission = "laststylemission";  // text, ""
inline constexpr std::string_view kLastMission = "lastmission";            // text, ""
inline constexpr std::string_view kControl = "Control";                    // int, 0 tilt, 1 stick
inline constexpr std::string_view kTutorialOk = "Tutorialok";              // int, 0
// int; never written it reads 1 (on) on a desktop build and 0 on a mobile one.
inline constexpr std::string_view kAssist = "Assist";
// The settings panel's choices.
inline constexpr std::string_view kInvertPitch = "InvertPitch";            // int, 0; 1 inverted
inline constexpr std::string_view kStickSensitivity = "StickSensitivity";  // float, 1
inline constexpr std::string_view kTiltSensitivity = "TiltSensitivity";    // float, 1
inline constexpr std::string_view kSoundVolume = "SoundVolume";            // float, 1
inline constexpr std::string_view kMusicVolume = "MusicVolume";            // float, 0.6
inline constexpr std::string_view kQualityLevel = "QualityLevel";          // int, -1: as the device

inline constexpr std::string_view kDefaultStyleButton = "mission_free";
inline constexpr std::string_view kDefaultMissionToggle = "mission_1";

// "laststylemission", with the empty (never written) value read as "mission_free".
std::string LastStyleButton();
// "lastmission", with the empty value read as "mission_1".
std::string LastMissionToggle();

}  // namespace game::PrefKeys
