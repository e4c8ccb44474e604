#pragma once
// Dark desktop themes as Qt receives them, and the contrast of a text's colour on its ground.
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>

// Fusion's colours under a dark desktop theme: light texts on dark grounds.
inline QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(53, 53, 53));
  p.setColor(QPalette::WindowText, QColor(230, 230, 230));
  p.setColor(QPalette::Base, QColor(42, 42, 42));
  p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
  p.setColor(QPalette::Text, QColor(230, 230, 230));
  p.setColor(QPalette::Button, QColor(53, 53, 53));
  p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  p.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
  p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
  return p;
}

// A GTK desktop's dark theme (Adwaita-dark) as its platform theme hands it over: darker fields
// than Fusion's, a blue selection.
inline QPalette GtkDarkPalette() {
  QPalette p = DarkPalette();
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
  p.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
  p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

// The contrast ratio of two colours as the web's accessibility guidelines reckon it.
inline double Contrast(const QColor &a, const QColor &b) {
  auto luminance = [](const QColor &c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
