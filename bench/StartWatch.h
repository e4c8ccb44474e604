#pragma once
// A program's start timed from outside, as its user meets it: from its launch until its main
// window is on the screen of an X server and answers there, that is until the program has
// answered a window manager's ping (_NET_WM_PING) sent to that window once it is mapped, which
// it can do only from its event loop; and until the screen holds still, that is until the last
// drawing on the screen (the X server's damage) before half a second without any. The X
// declarations stay in StartWatch.cpp: they clash with Qt's names.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TStartWatch {
public:
  explicit TStartWatch(const QString &display);
  ~TStartWatch();
  TStartWatch(const TStartWatch &) = delete;
  TStartWatch &operator=(const TStartWatch &) = delete;
  bool Connected() const;
  // The child is started as it is set up (environment, working folder) and timed until its
  // top-level window of the title answers; whileUp runs then, the window is asked to close as by
  // its close button, and the child is waited for (killed after 30 s). Milliseconds, or a
  // negative number with the reason. With settled, the milliseconds until the screen held still
  // go there (before whileUp runs).
  double TimeStart(QProcess &child, const QString &program, const QStringList &args, const QString &title,
                   QString &error, const std::function<void()> &whileUp = {}, double *settled = nullptr);

private:
  struct TData;
  std::unique_ptr<TData> d_;
};
