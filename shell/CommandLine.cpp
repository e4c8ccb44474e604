#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/Version.h"

namespace {

// The options the application object reads itself (those QGuiApplication and QApplication
// document): accepted here and left to it, so that `horion -platform offscreen` still starts.
const char *const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                                           "session", "display", "geometry", "style", "stylesheet"};
const char *const kQtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb"};

}  // namespace

std::optional<int> AnswerCommandLine(int &argc, char **argv) {
  QCoreApplication::setApplicationName("Horion");
  QCoreApplication::setApplicationVersion(HORION_VERSION_STRING);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Charts and time lords of Hellenistic astrology.\n"
      "Horion reads no file from its command line: charts open from its windows. It takes the\n"
      "options of every Qt program as well (-platform, -display, -style and the others).");
  // Qt's own options are single words after one dash, as "-platform".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  for (const char *name : kQtOptionsWithValue) {
    QCommandLineOption option(name, {}, "value");
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char *name : kQtSwitches) {
    QCommandLineOption option(name);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (parser.parse(arguments) && !parser.isSet(help) && !parser.isSet("help-all") && !parser.isSet(version) &&
      parser.positionalArguments().isEmpty())
    return std::nullopt;
  // Answered without a display: an application object that needs none writes the help, the
  // version or the mistake and ends the program, as every Qt program's parser does.
  QCoreApplication terminal(argc, argv);
  parser.process(terminal);
  // What is left is a word that is not an option.
  std::fprintf(stderr, "%s: Unexpected argument '%s': Horion opens charts from its windows (see --help).\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(parser.positionalArguments().first()));
  return 1;
}
