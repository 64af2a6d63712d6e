#pragma once
// The names of the game's sounds: the names of their clips in content/sounds/sounds.json, and
// what callers pass to SoundBank::Play.
namespace Ingame::Audio::SoundNames {

inline constexpr const char* DASH = "dash";
inline constexpr const char* DASH_CANCELLED = "dashCancelled";
inline constexpr const char* ENEMY_KILLED = "enemyKilled";
inline constexpr const char* BULLET_FIRED = "bulletFired";
inline constexpr const char* BULLET_SENT_BACK = "bulletSentBack";
inline constexpr const char* PLAYER_HIT = "playerHit";
inline constexpr const char* LEVEL_WON = "levelWon";
inline constexpr const char* LEVEL_LOST = "levelLost";
inline constexpr const char* BUTTON_PRESSED = "buttonPressed";
inline constexpr const char* SLOW_MOTION_ENTER = "slowMotionEnter";

}  // namespace Ingame::Audio::SoundNames
