#pragma once
// The chrematistic houses window: twelve boxes, the houses that count as profitable
// (busy) places for the start rule of the decennials and the 129-year system. The boxes edit a
// draft of the session's houses, committed at each change; the session reads and writes them.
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

  // The houses in force, as the boxes stand.
  const ChremaHouses &Houses() const { return session_->Chrema(); }

  // Has the session read "House1" to "House12" of section "Chrema"; the boxes follow.
  void LoadHouses();
  void BtnSaveClick();
  void BtnRestoreDefaultsClick();
  void BtnCancelClick();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ToControls();
  void Commit();
  TSessionModel<ChartSession> session_;
  ChremaHouses houses_ = session_->Chrema();  // the draft the boxes edit
  bool committing_ = false;  // the draft's commit is on its way: its notice is the window's own
  std::array<QCheckBox *, 12> boxes_{};
  TFieldBinder<ChremaHouses> binder_{houses_};
};
