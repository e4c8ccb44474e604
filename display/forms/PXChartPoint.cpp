#include "display/forms/PXChartPoint.h"

#include <QPalette>

#include "core/GlyphCodes.h"
#include "display/forms/HintDisplay.h"
#include "platform/GlyphFont.h"

TPXChartPoint::TPXChartPoint(QWidget *parent) : QLabel(parent) {
  QFont f(GlyphFontFamily());
  f.setStyleStrategy(QFont::NoFontMerging);
  setFont(f);
}

void TPXChartPoint::SetHint(const QString &hint) {
  hint_ = hint;
  SetControlHint(this, hint);
}

void TPXChartPoint::SetGlyphCode(int code) {
  glyphCode_ = code;
  setText(QString::fromStdString(GlyphText(code)));
}

QColor TPXChartPoint::FontColor() const { return palette().color(QPalette::WindowText); }

void TPXChartPoint::SetFontColor(const QColor &c) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, c);
  setPalette(p);
}

void TPXChartPoint::SetFontSize(int points) {
  QFont f = font();
  f.setPointSize(points);
  setFont(f);
}
