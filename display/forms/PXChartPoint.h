#pragma once
// A text label standing for one chart point: it shows the point's glyph (on the chart view,
// and as a colour sample on the chart designer) and carries the point's published values, so
// that any window can read the displayed chart from the labels. The values live in a
// TPXChartPointData: the label's own, or one that a model of the displayed chart holds and
// the label stands for (the chart view's labels read its points this way).
#include <QLabel>
#include <QString>

#include "core/PXChartPoint.h"

class TPXChartPoint : public QLabel {
  Q_OBJECT
public:
  explicit TPXChartPoint(QWidget *parent = nullptr);

  // The values this label stands for; nullptr returns it to its own.
  void SetData(TPXChartPointData *data) { data_ = data ? data : &own_; }
  TPXChartPointData &Data() { return *data_; }
  const TPXChartPointData &Data() const { return *data_; }

  // Stored values: a write only stores.
  double Position() const { return data_->Position(); }
  void SetPosition(double v) { data_->SetPosition(v); }
  int Sign() const { return data_->Sign(); }
  void SetSign(int v) { data_->SetSign(v); }
  int House() const { return data_->House(); }
  void SetHouse(int v) { data_->SetHouse(v); }
  int Moira() const { return data_->Moira(); }
  void SetMoira(int v) { data_->SetMoira(v); }
  QString Speed() const { return QString::fromStdString(data_->Speed()); }
  void SetSpeed(const QString &v) { data_->SetSpeed(v.toStdString()); }
  QString DomicileLord() const { return QString::fromStdString(data_->DomicileLord()); }
  void SetDomicileLord(const QString &v) { data_->SetDomicileLord(v.toStdString()); }
  QString ExaltationLord() const { return QString::fromStdString(data_->ExaltationLord()); }
  void SetExaltationLord(const QString &v) { data_->SetExaltationLord(v.toStdString()); }
  QString BoundLord() const { return QString::fromStdString(data_->BoundLord()); }
  void SetBoundLord(const QString &v) { data_->SetBoundLord(v.toStdString()); }
  QString TrigonLord() const { return QString::fromStdString(data_->TrigonLord()); }
  void SetTrigonLord(const QString &v) { data_->SetTrigonLord(v.toStdString()); }

  // Computed from Position on every read.
  QString DecanLord() const { return QString::fromStdString(data_->DecanLord()); }
  QString MoiraLord() const { return QString::fromStdString(data_->MoiraLord()); }

  // The label's hint, "short|long" with CR line breaks (empty until first given).
  QString Hint() const { return hint_; }
  void SetHint(const QString &hint);

  // The caption, one character of the glyph font.
  void SetGlyphCode(int code);
  int GlyphCode() const { return glyphCode_; }
  QColor FontColor() const;
  void SetFontColor(const QColor &c);
  int FontSize() const { return font().pointSize(); }
  void SetFontSize(int points);

private:
  TPXChartPointData own_;
  TPXChartPointData *data_ = &own_;
  QString hint_;
  int glyphCode_ = -1;
};
