#include "platform/AtlasTz.h"

#include <gtest/gtest.h>


#include <QDateTime>
#include <QTimeZone>

namespace {

const TAtlasTzDatabase &Db() {
  static TAtlasTzDatabase db = [] {
    TAtlasTzDatabase d;
    d.Load();
    return d;
  }();
  return db;
}

} // namespace

// The compiled zone files are zic's own reading of the same source: every change of total
// offset and abbreviation that they hold must come out of our reading too.
TEST(AtlasTzDatabase, AgreesWithTheCompiledZoneFiles) {
  ASSERT_TRUE(Db().Loaded());
  const qint64 from = QDateTime(QDate(1800, 1, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
  const qint64 to = QDateTime(QDate(2037, 12, 31), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
  int zonesCompared = 0;
  long changesCompared = 0;
  for (int z = 0; z < Db().ZoneCount(); ++z) {
    const std::string &name = Db().ZoneName(z);
    QTimeZone qz(QByteArray::fromStdString(name));
    if (!qz.isValid()) continue;
    ++zonesCompared;
    const auto &periods = Db().Periods(z, 2040);
    auto ours = [&](qint64 t) {
      size_t k = 0;
      while (k + 1 < periods.size() && periods[k + 1].StartUt <= t) ++k;
      return periods[k];
    };
    const auto transitions = qz.transitions(QDateTime::fromSecsSinceEpoch(from, QTimeZone::utc()),
                                            QDateTime::fromSecsSinceEpoch(to, QTimeZone::utc()));
    int mismatches = 0;
    for (const auto &t : transitions) {
      const qint64 at = t.atUtc.toSecsSinceEpoch();
      ++changesCompared;
      const TTzPeriod p = ours(at);
      if (p.StdOffset + p.Save != t.offsetFromUtc || p.Abbreviation != t.abbreviation.toStdString()) {
        if (++mismatches <= 3)
          ADD_FAILURE() << name << " at " << t.atUtc.toString(Qt::ISODate).toStdString() << ": compiled "
                        << t.offsetFromUtc << " " << t.abbreviation.toStdString() << ", ours "
                        << p.StdOffset + p.Save << " " << p.Abbreviation;
      }
    }
  }
  EXPECT_GT(zonesCompared, 300);
  EXPECT_GT(changesCompared, 20000);
}
