/*
 * Gives the four swipe directions fixed numbers from 0 to 3.
 */
#pragma once

namespace Support {

enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace Support
