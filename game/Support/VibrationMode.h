#pragma once
// How VibrationController turns a haptic kind into platform haptics.
namespace Support {

enum class VibrationMode : int {
    Disabled = 0,   // nothing at all
    Universal = 1,  // three kinds as plain transient pulses, the others by kind
    Improved = 2,   // every kind by kind
    Auto = 3,       // Improved where the device supports it, else Universal; asked at every call
};

}  // namespace Support
