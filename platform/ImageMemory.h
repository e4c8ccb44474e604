#pragma once
// Pictures of many megabytes (a chart printed at a high resolution) in memory that the system
// maps in large pages: a new block of that size is otherwise mapped 4 KiB by 4 KiB as it is first
// painted, one page fault each, and on a virtual machine the faults alone cost many times the
// painting. Smaller pictures come from the heap as QImage makes them.
#include <QImage>

// An uninitialised 32-bit picture (RGB32 or (A)RGB32 formats) of the size; a null image when
// the memory is not there.
QImage MakeLargeImage(int width, int height, QImage::Format format);
