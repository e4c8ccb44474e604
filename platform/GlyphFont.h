#pragma once
// The glyph font QuillGlyphs, carried as the resource ":/font/quillfont.ttf". Each glyph code
// c sits at GlyphChar(c) (core/GlyphCodes.h). Registering needs a QGuiApplication.
#include <QByteArray>
#include <QString>

// The family the drawing code selects the font by; Qt matches it without regard to case,
// so "quillglyphs" finds it too.
QString GlyphFontFamily();

// The font file's bytes, empty when the resource is missing.
QByteArray GlyphFontData();

// Registers the font from the resource with the application's font database (tests and
// windows that need it without the working folder). True when the family is available.
bool RegisterGlyphFontFromResource();

// The program's start-up: writes the font to dir/"quillfont.ttf" (whole, through a temporary
// file; left alone when it already holds these bytes) and registers that file. When the file
// cannot be written the font is still registered from the resource, and `writeError`, where
// given, gets the message naming the file and the reason (else it is emptied). True when the
// family is available.
bool InstallGlyphFont(const QString &dir = ".", QString *writeError = nullptr);

// The user's font folder that fontconfig reads for every program: $XDG_DATA_HOME/fonts, or
// ~/.local/share/fonts.
QString UserFontFolder();
// Registers the font with the system, so that other programs (a word processor opening a report)
// show its glyphs: writes it to UserFontFolder()/"quillfont.ttf" when that file is missing or
// differs, and then has fontconfig take in that folder (fc-cache). Empty on success or when the
// file was in place already; else the message naming the file and the reason.
QString InstallGlyphFontForUser();
// The same without waiting for fontconfig: the file is written now and fc-cache left running,
// so that the program's start goes on at once. Its result as above.
QString StartGlyphFontInstallForUser();
// Waits (at most 30 s) until the fc-cache begun above is done; at once when none runs. Whatever
// hands a text in the glyph font to another program (a report saved as RTF) calls it first.
void FinishGlyphFontInstallForUser();

// The program's shutdown: withdraws the registration made by either function above.
void UninstallGlyphFont();
