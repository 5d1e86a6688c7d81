#pragma once

// The unit of the dogleg figures wherever a heading names it: degrees per
// 25 m of hole, the stored per-100 m value divided by 4.

namespace norvessa {

inline constexpr const char DoglegUnit[] = "°/25m";

} // namespace norvessa
