#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads the program's own pictures: Windows bitmaps (.bmp) and icons (.ico),
// uncompressed, at 1, 4, 8, 24 or 32 bits per pixel. Qt reads BMP only
// through its image reader, which first scans the image-format plugins
// installed on the machine and loads each one to ask it about the file, and
// reads .ico only through one of them; a program that carries two small
// bitmaps needs none of that.
//
// Each returns a null image for anything it does not read.

// A .bmp file: an opaque image.
QImage ReadBmp(const QByteArray& file);

// The first image of a .ico file; its mask makes pixels transparent.
QImage ReadIcon(const QByteArray& file);

// A picture compiled into the program, .bmp or .ico by its first bytes.
QImage ReadDibResource(const QString& path);
