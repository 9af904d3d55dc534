#pragma once

class QDialog;

// How the program's windows present themselves to assistive technology:
// a form is a frame named by its caption, so that a screen reader's "read
// title" finds it, and a box marked as an alert is announced as one.
void InstallWindowAccessibility();

// Marks a box as an alert (an error the player must know of). Call it
// before the box has children, while no interface for it exists yet.
void MarkAsAlert(QDialog& box);
