#pragma once

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away
// from zero; -1 when c is 0. Scaling of fonts and places goes through it.
int MulDiv(int a, int b, int c);
