#pragma once
// Decimal coordinates, such as a mapping program shows them, turned into the latitude and
// longitude texts of the chart entry and the default location.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <vector>

class QPushButton;

class TFormMSStreets : public QDialog {
  Q_OBJECT
public:
  explicit TFormMSStreets(QWidget *parent = nullptr);

  // A pair of latitude and longitude edits that OK writes; the opener adds its own and the
  // other dialog's.
  void AddTarget(QLineEdit *latitude, QLineEdit *longitude);
  void BtnConvertClick();

signals:
  // OK has written the targets, with the texts it wrote.
  void Converted(const QString &latitude, const QString &longitude);

private:
  struct TTarget {
    QPointer<QLineEdit> Latitude, Longitude;
  };
  QLineEdit *EditLat;
  QLineEdit *EditLong;
  QPushButton *BtnConvert;
  QPushButton *BtnCancel;
  std::vector<TTarget> targets_;
};
