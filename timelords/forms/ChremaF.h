#pragma once
// The chrematistic houses window: twelve boxes, the houses that count as profitable
// (busy) places for the start rule of the decennials and the 129-year system.
#include <QDialog>
#include <array>

#include "core/TimeLordSettings.h"
#include "core/ChartSession.h"
#include "platform/forms/FieldBinder.h"

class QCheckBox;

class TFormChrema : public QDialog {
  Q_OBJECT
public:
  explicit TFormChrema(QWidget *parent = nullptr, ChartSession *session = nullptr);

  // The houses as the boxes stand now.
  const ChremaHouses &Houses() const { return houses_; }

  // Reads "House1" to "House12" of section "Chrema" into the boxes.
  void LoadHouses();
  void BtnSaveClick();
  void BtnRestoreDefaultsClick();
  void BtnCancelClick();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ToControls();
  TSessionModel<ChremaHouses> model_;
  ChremaHouses &houses_ = *model_;
  std::array<QCheckBox *, 12> boxes_{};
  TFieldBinder<ChremaHouses> binder_{houses_};
};
