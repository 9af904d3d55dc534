#pragma once

// Makes the window-less controls known to assistive technology with their
// roles and captions: labels as static text, the flat button as a button
// that can be pressed, the picture as a graphic.
void InstallControlAccessibility();
