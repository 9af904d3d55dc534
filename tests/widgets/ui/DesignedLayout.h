#pragma once

#include "Colors.h"

#include <QRect>

#include <cstring>
#include <iterator>
#include <stdexcept>

// The main window's controls as its definition places them, in their stored
// order: the one statement of the layout the widget tests check against.
struct DesignedControl {
    const char* name;
    const char* className;
    QRect designed; // labels: only the place counts, their size is measured
    const char* caption;
    int fontHeight; // designed character height; 0: no font of its own
    int pixelSize;  // the font's pixel size on the screen, by the window's size factor
    bool bold, italic;
    TColor fontColor;
    bool parentColor;
};

inline constexpr DesignedControl kDesignedControls[] = {
    {"Image1", "TImage", {296, 16, 177, 289}, "", 0, 0, false, false, 0, true},
    {"SpeedButton1", "TSpeedButton", {160, 320, 71, 22}, "CHIUDI", 16, 17, true, false, clWhite, false},
    {"Label1", "TLabel", {24, 32, 21, 37}, ">", 32, 34, true, false, clWhite, true},
    {"Label2", "TLabel", {24, 72, 21, 37}, "<", 32, 34, true, false, clWhite, true},
    {"Label3", "TLabel", {16, 112, 39, 37}, "=", 32, 34, true, true, clWhite, true},
    {"Label4", "TLabel", {56, 40, 77, 16}, "(maggiore)", 13, 14, true, false, clWhite, true},
    {"Label5", "TLabel", {56, 80, 58, 16}, "(minore)", 13, 14, true, false, clWhite, true},
    {"Label6", "TLabel", {56, 120, 58, 16}, "(uguale)", 13, 14, true, false, clWhite, true},
    {"Label7", "TLabel", {296, 312, 0, 0}, "Disegno di Giulia, 6 anni", 11, 12, false, false, clSilver, true},
    {"Button1", "TButton", {56, 208, 177, 25}, "Nuovo numero segreto", 13, 14, true, false, clRed, true},
    {"Button2", "TButton", {56, 264, 177, 25}, "Proponi un numero", 13, 14, true, false, clRed, true},
};

inline const DesignedControl& Designed(const char* name)
{
    for (const DesignedControl& control : kDesignedControls)
        if (std::strcmp(control.name, name) == 0)
            return control;
    throw std::invalid_argument(name);
}

// The picture is 190x283: the control shows 177 of its columns and leaves a
// strip of window below its 283 rows.
inline constexpr int kPictureHeight = 283;
