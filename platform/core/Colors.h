#pragma once

#include <cstdint>

// A colour as the window definition stores it. With the top bit clear it is
// a plain colour 0x00BBGGRR (red in the low byte); with the top bit set its
// low byte indexes the user's colour scheme, resolved whenever it is painted.
using TColor = std::uint32_t;

inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clAppWorkSpace = 0x8000000C;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clSilver = 0x00C0C0C0;

// The colours a window definition may give by name; any other it stores as
// its number.
struct NamedColor {
    const char* name;
    TColor value;
};
inline constexpr NamedColor kNamedColors[] = {
    {"clWindowText", clWindowText}, {"clAppWorkSpace", clAppWorkSpace}, {"clBtnFace", clBtnFace},
    {"clBtnText", clBtnText},       {"clBlack", clBlack},               {"clRed", clRed},
    {"clYellow", clYellow},         {"clWhite", clWhite},               {"clSilver", clSilver},
};

constexpr bool IsSystemColor(TColor color) { return (color & 0x80000000u) != 0; }
constexpr unsigned SystemColorIndex(TColor color) { return color & 0xFFu; }

constexpr unsigned RedOf(TColor color) { return color & 0xFFu; }
constexpr unsigned GreenOf(TColor color) { return (color >> 8) & 0xFFu; }
constexpr unsigned BlueOf(TColor color) { return (color >> 16) & 0xFFu; }
