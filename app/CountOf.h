#pragma once
// A count with its noun, as the program's messages give it: "1 frame", "2 frames".
#include <cstdint>
#include <string>

inline std::string CountOf(std::int64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }
