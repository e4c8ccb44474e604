#pragma once
// The toggle state of Caps Lock, read from the X11 keyboard indicators. Under any other window
// system (Wayland without X, the offscreen platform of the tests) it is never reported on.
bool CapsLockOn();
