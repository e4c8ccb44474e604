#pragma once
// An X server of our own for the benchmarks that time what the user sees on the screen, unless
// the run has a display: the children they start draw under a real window system.
#include <QProcess>
#include <QString>

class TXServer {
public:
  TXServer() {
    display_ = qEnvironmentVariable("DISPLAY");
    if (!display_.isEmpty()) return;
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(10000)) number += server_.readAllStandardOutput();
    if (!number.trimmed().isEmpty()) display_ = ":" + QString::fromLatin1(number.trimmed());
  }
  ~TXServer() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    server_.waitForFinished(5000);
  }
  TXServer(const TXServer &) = delete;
  TXServer &operator=(const TXServer &) = delete;
  const QString &Display() const { return display_; }

private:
  QProcess server_;
  QString display_;
};

// The option that makes the benchmark program a child of the chart view's opening benchmark
// (bench_view.cpp): "view" or "bare", warm, or "view-cold" or "bare-cold"; or of the transit step's.
constexpr const char *ViewChildOption = "--view-child=";
int RunViewChild(const char *kind);
// The transit stepper's child (bench_transit.cpp), "transit-" and the window's size, 800x600.
int RunTransitChild(int width, int height);
