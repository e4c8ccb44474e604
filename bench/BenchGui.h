#pragma once
// The benchmarks that draw need a GUI application (fonts, images) and the glyph font; the
// offscreen platform keeps them headless.
#include <QGuiApplication>

#include "platform/GlyphFont.h"

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "horion_bench";
  static char *argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    RegisterGlyphFontFromResource();
  }
}

// A base that comes first, so that the application stands before a rig registers the glyph font.
struct TGuiFirst {
  TGuiFirst() { EnsureGuiApplication(); }
};
