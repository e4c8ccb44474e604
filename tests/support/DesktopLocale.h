#pragma once
// The C library's numbers and message catalogs of a German (else French) desktop, for a test that
// shows a result does not follow them; put back when the object goes. The install step makes
// both locales; a machine without either has Active() false.
#include <clocale>
#include <string>

class TDesktopLocale {
public:
  TDesktopLocale() {
    const char *numeric = std::setlocale(LC_NUMERIC, nullptr), *messages = std::setlocale(LC_MESSAGES, nullptr);
    oldNumeric_ = numeric ? numeric : "C";
    oldMessages_ = messages ? messages : "C";
    for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
        std::setlocale(LC_MESSAGES, name);
        active_ = true;
        break;
      }
  }
  ~TDesktopLocale() {
    std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
    std::setlocale(LC_MESSAGES, oldMessages_.c_str());
  }
  TDesktopLocale(const TDesktopLocale &) = delete;
  TDesktopLocale &operator=(const TDesktopLocale &) = delete;

  // A decimal-comma locale is in force.
  bool Active() const { return active_; }
  static constexpr const char *Missing = "no German or French locale here (scripts/install-deps.sh makes them)";

private:
  std::string oldNumeric_, oldMessages_;
  bool active_ = false;
};
