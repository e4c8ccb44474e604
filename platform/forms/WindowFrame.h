#pragma once
// A top-level window's outer bounds, its frame and title bar included, read and set alike.
//
// The window system adds the frame only when a window is first shown, so before that Qt knows
// the client area alone: a place given to move() is then taken as the client's, and a size
// given to resize() grows by the frame. These functions give and read the outer bounds, using
// the frame that windows of this run were last seen with until the window's own is known, and
// set the bounds once more when the window shows with a frame of another size.
#include <QPoint>
#include <QRect>

class QWidget;

// The outer bounds: as the window system reports them while the window has its frame, else the
// client area grown by the frame last seen.
QRect WindowFrame(const QWidget *window);

// Gives the window the outer bounds frame.
void SetWindowFrame(QWidget *window, const QRect &frame);

// Moves the window so that its frame's top-left corner is at topLeft, its client size kept. When
// keepOnScreen is set, the frame is brought wholly onto the available screen once its true size is
// known.
void MoveWindowFrame(QWidget *window, const QPoint &topLeft, bool keepOnScreen = false);

// The available area of the screen that holds most of the frame: the window's own screen when
// the frame lies on none.
QRect AvailableArea(const QWidget *window, const QRect &frame);
