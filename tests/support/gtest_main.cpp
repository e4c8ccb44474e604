#include <QGuiApplication>
#include <gtest/gtest.h>

// Engine tests may paint into images or load the glyph font, which needs a
// QGuiApplication; the offscreen platform keeps it headless.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
