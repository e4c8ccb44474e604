// An icon made at its first showing answers every request as the icon it makes.
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QtTest>

#include "platform/forms/FormUtils.h"

namespace {
// Compares icons made through LazyIcon with the same icon drawn at once, here a bold B on a
// transparent 18 pixel square. A counter tells when the drawing happens; sizes, pixmaps and
// painted output must then match pixel for pixel. The last test compares the installed proxy style
// with its base style in the same way.
QIcon Letter() {
  QPixmap pm(18, 18);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QFont f("Serif");
  f.setPixelSize(15);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, "B");
  return QIcon(pm);
}
}  // namespace

class TestLazyIcon : public QObject {
  Q_OBJECT
private slots:
  void MadeOnceAtTheFirstRequest() {
    int made = 0;
    const QIcon lazy = LazyIcon([&made] {
      ++made;
      return Letter();
    });
    // Asked before the count is checked: isNull has to answer without making the icon.
    QVERIFY(!lazy.isNull());
    QCOMPARE(made, 0);
    // Copies of a QIcon share one engine, so a request to the copy and another to the first icon,
    // at different sizes, cost one drawing.
    const QIcon copy = lazy;
    (void)copy.pixmap(18);
    (void)lazy.pixmap(32);
    QCOMPARE(made, 1);
  }

  void AnswersAsTheIconItMakes() {
    const QIcon eager = Letter(), lazy = LazyIcon(Letter);
    QCOMPARE(lazy.availableSizes(), eager.availableSizes());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
      for (const int side : {12, 16, 18, 24, 32}) {
        const QSize size(side, side);
        QCOMPARE(lazy.actualSize(size, mode), eager.actualSize(size, mode));
        QCOMPARE(lazy.pixmap(size, mode).toImage(), eager.pixmap(size, mode).toImage());
        // At ratio 2 a side of 12 asks for 24 device pixels, more than the 18 drawn.
        QCOMPARE(lazy.pixmap(size, 2.0, mode).toImage(), eager.pixmap(size, 2.0, mode).toImage());
        QImage a(40, 40, QImage::Format_ARGB32), b = a;
        a.fill(Qt::white);
        b.fill(Qt::white);
        {
          QPainter pa(&a), pb(&b);
          // The rectangle is taller than wide, so the alignment counts; the largest ends at 35 by
          // 38, inside the 40 pixel images.
          lazy.paint(&pa, QRect(3, 2, side, side + 4), Qt::AlignCenter, mode);
          eager.paint(&pb, QRect(3, 2, side, side + 4), Qt::AlignCenter, mode);
        }
        QCOMPARE(a, b);
      }
  }

  // The bars' overflow arrows, made when shown, are the desktop style's own, either way round;
  // the style is installed once.
  void BarArrowsAreTheStylesOwn() {
    MakeBarArrowsWhenShown();
    QStyle *style = QApplication::style();
    // A second call must leave the same style object in place, not wrap it in another proxy.
    MakeBarArrowsWhenShown();
    QCOMPARE(QApplication::style(), style);
    auto *proxy = dynamic_cast<QProxyStyle *>(style);
    QVERIFY(proxy);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
      for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                                 QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
        QStyleOption option;
        option.direction = direction;
        // The base style is asked directly as the reference, with the same option, since the
        // arrows may depend on its direction.
        const QIcon shown = style->standardIcon(which, &option), own = proxy->baseStyle()->standardIcon(which, &option);
        for (const int side : {8, 16, 32})
          QCOMPARE(shown.pixmap(side).toImage(), own.pixmap(side).toImage());
      }
  }
};

QTEST_MAIN(TestLazyIcon)
#include "tst_LazyIcon.moc"
