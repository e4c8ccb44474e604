#pragma once
// A window whose controls are made at its first showing or at the first use that needs them:
// the program's start creates every window in its place but shows only the main one. A
// window's own model (its settings) is read at once; callers that reach a control before the
// first showing call EnsureBuilt.
template <class TWindow>
class TBuiltOnDemand : public TWindow {
public:
  using TWindow::TWindow;

  void EnsureBuilt() {
    if (built_) return;
    built_ = true;
    BuildContents();
  }
  bool Built() const { return built_; }
  void setVisible(bool visible) override {
    if (visible) EnsureBuilt();
    TWindow::setVisible(visible);
  }

protected:
  // Makes the controls and puts the model on them; called once.
  virtual void BuildContents() = 0;

private:
  bool built_ = false;
};
