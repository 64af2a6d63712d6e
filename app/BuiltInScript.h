#pragma once
// A press, a drag to the right and a release: the input surface reports a swipe to the right.
// Then a tap.
inline constexpr const char* BUILT_IN_SCRIPT = R"(
10 down 0 200 300
11 move 0 212 300
12 move 0 224 301
13 move 0 236 302
14 move 0 248 302
15 up   0 254 302
60 down 0 400 400
62 up   0 400 400
)";
