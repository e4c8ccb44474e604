#pragma once
// The words of a PDF file page by page with their boxes, as poppler's pdftotext lays them out
// (-bbox), in points from each page's top left corner. The tool is no build dependency: a test
// that reads words skips where it is missing.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

struct TPdfWord {
  QString text;
  QRectF box;
};

struct TPdfTextPage {
  QSizeF size;
  std::vector<TPdfWord> words;
  // The smallest distance of any word to an edge of the page, in points.
  double NearestEdge() const {
    double nearest = 1e9;
    for (const TPdfWord &w : words)
      nearest = std::min({nearest, w.box.left(), w.box.top(), size.width() - w.box.right(),
                          size.height() - w.box.bottom()});
    return nearest;
  }
};

// The pages; nothing when pdftotext is not installed or fails.
inline std::optional<std::vector<TPdfTextPage>> ReadPdfWords(const QString &pdf) {
  const QString tool = QStandardPaths::findExecutable("pdftotext");
  if (tool.isEmpty()) return std::nullopt;
  QProcess run;
  run.start(tool, {"-bbox", pdf, "-"});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return std::nullopt;
  const QString xml = QString::fromUtf8(run.readAllStandardOutput());
  std::vector<TPdfTextPage> pages;
  static const QRegularExpression item(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = item.globalMatch(xml); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back({m.captured(7), QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                          QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
  }
  return pages;
}
