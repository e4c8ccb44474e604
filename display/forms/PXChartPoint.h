#pragma once
// A text label standing for one chart point: it shows the point's glyph (on the chart view,
// and as a colour sample on the chart designer) and carries the point's published values, so
// that any window can read the displayed chart from the labels. The values live in a
// TPXChartPointData: the label's own, or one that a model of the displayed chart holds and
// the label stands for (the chart view's labels read its points this way).
#include <QLabel>
#include <QMenu>
#include <QPointer>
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

  // The menu a right click shows at the mouse, after the mouse-down event; none by default.
  void SetPopupMenu(QMenu *menu) { popup_ = menu; }
  // Whether anyone listens for the label's click (its keys answer only then).
  bool ClickHeard() const;
  QMenu *PopupMenu() const { return popup_; }

signals:
  // A left press and release on the label; the second press of a double click gives DblClick
  // in its place, so a double click delivers Click first and DblClick second. A label that has
  // the focus gives Click for Enter or Space and DblClick for Shift+Enter, where its owner
  // listens for the click; elsewhere the keys go on to the window.
  void Click();
  void DblClick();
  // Any button going down, the second press of a double click too; the menu key (or Shift+F10)
  // on a label with a menu counts as the right button going down at its centre.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  // A label that takes the focus (a colour sample) shows that it has it.
  void paintEvent(QPaintEvent *event) override;

private:
  QPointer<QMenu> popup_;
  bool clickPending_ = false;
  TPXChartPointData own_;
  TPXChartPointData *data_ = &own_;
  QString hint_;
  int glyphCode_ = -1;
};
