#pragma once
// A hidden window keeps the image it was last drawn in until it shows again: for the chart
// view or the main window that is megabytes, in memory shared with the window system, held by
// every window that was ever shown. Installed once on the application, this lets the image of
// each top-level window go when the window hides; its next showing draws it afresh at its size,
// as a resized window is drawn.
void LetHiddenWindowsReleaseTheirImages();
