#pragma once
// The lord images the report page expects beside it ("graphics/Sun.gif" ... "NN", "SN", "-"),
// drawn from the glyph font, which must be registered (a GUI application exists), black on a
// transparent ground.
#include <QString>

// Writes the images missing in the folder (made when absent); an image already there is the
// user's and stays. False with the message.
bool WriteLordImages(const QString &folder, QString &error);
