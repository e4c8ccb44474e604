#pragma once
// While one lives, the calling thread runs in the C locale: the conversions and message catalogs
// of the libraries it calls (the Swiss Ephemeris reads its orbital elements with atof, libgeonames
// names countries by LC_MESSAGES) give the same result on every desktop. Other threads and the
// process's locale are untouched.
#include <locale.h>

class TCLocaleScope {
public:
  TCLocaleScope() : c_(::newlocale(LC_ALL_MASK, "C", locale_t(0))), old_(c_ ? ::uselocale(c_) : locale_t(0)) {}
  ~TCLocaleScope() {
    if (!c_) return;
    ::uselocale(old_);
    ::freelocale(c_);
  }
  TCLocaleScope(const TCLocaleScope &) = delete;
  TCLocaleScope &operator=(const TCLocaleScope &) = delete;

private:
  locale_t c_, old_;
};
