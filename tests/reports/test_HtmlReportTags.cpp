// The report's tags for a chart placed by hand: lords and lot positions as the tradition's tables
// give them, the widths, the escaping of the chart's name, the eminence read once per page, and
// the trigon links and footers under fixed seeds.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <set>

#include "core/ChartPoints.h"
#include "core/PXBirthChart.h"
#include "core/HtmlPrintSettings.h"
#include "reports/HtmlReportTags.h"

namespace {

// Ascendant 5 Aries, Sun 10 Aries (Mars's domicile, the Sun's exaltation), Moon 40 (Taurus), by day.
struct TFixture {
  TPXBirthChart chart;
  HtmlPrintSettings html;
  std::mt19937 random{7};
  int evaluations = 0;

  TFixture() {
    chart.SetSunrise("6:00");
    chart.SetSunset("18:00");
    chart.SetChartLocalTime("12:00");
    chart.SetAscPos(5);
    chart.SetSunPos(10);
    chart.SetMoonPos(40);
    chart.SetMercuryPos(20);
    chart.SetVenusPos(75);
    chart.SetMarsPos(100);
    chart.SetJupiterPos(160);
    chart.SetSaturnPos(250);
    // The lots as the ephemeris driver casts them with the chart.
    chart.CalcLots();
  }
  THtmlReportInputs Inputs(const std::string &name = "Test") {
    THtmlReportInputs in;
    in.ChartName = name;
    in.ChartStem = *ChartFileStem(name);
    in.Chart = &chart;
    in.Html = &html;
    in.Random = &random;
    in.Eminence = [this](const TPXBirthChart &) -> TEminenceFields {
      ++evaluations;
      return [](const std::string &field) -> std::string {
        if (field == "emrate") return "Eminent";
        if (field == "trigon1") return "Sun";
        if (field == "cosmic1") return "a <b> & c";
        return "";
      };
    };
    return in;
  }
};

TEST(HtmlReportTags, EveryTaggedPointHasItsDistinctLowerCaseNames) {
  // Seven of the page, four lords of each tagged body, a lot's position and four lords, and
  // the 48 eminence and trigon tags.
  std::size_t expected = 7 + 48;
  for (const TChartPointRow &r : ChartPoints)
    if (r.HtmlTag) expected += r.Kind == pkLot ? 5 : 4;
  const auto &names = THtmlReportTags::TagNames();
  EXPECT_EQ(names.size(), expected);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), expected);
  for (const std::string &n : names)
    for (char c : n) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << n;
}

TEST(HtmlReportTags, TagsOfTheEdgeCases) {
  TFixture f;
  f.html.TableWidth = 640;
  f.html.TableWidthType = HtmlPrintSettings::wtPixels;
  f.html.HrWidth = 90;
  f.html.HrWidthType = HtmlPrintSettings::wtPercent;
  f.html.Copyright = "<b>&copy; Me</b>";
  const std::string fortune = f.chart.FormatPosition(false, f.chart.FortunePos());
  struct TCase {
    const char *templ, *page;
  } cases[] = {
      {"<#chartname>", "Test"},
      {"<#ChartName>", ""},
      {"<#birthchart>", "<IMG SRC=\"ChtImg/Test.gif\" alt=\"Test\">"},
      {"<#width>", "640"},
      {"<#hrwidth>", "90%"},
      {"<#sundom>", "<IMG SRC=\"graphics/Mars.gif\" alt=\"Mars\">"},
      {"<#sunexalt>", "<IMG SRC=\"graphics/Sun.gif\" alt=\"Sun\">"},
      {"<#moondom>", "<IMG SRC=\"graphics/Venus.gif\" alt=\"Venus\">"},
      {"<#ascexalt>", "<IMG SRC=\"graphics/Sun.gif\" alt=\"Sun\">"},
      {"<#copyright>", "<b>&copy; Me</b>"},  // the user's HTML as typed
      {"<#emrate>", "Eminent"},
      {"<#cosmic1>", "a &lt;b&gt; &amp; c"},
      {"<#regfort4>", ""},  // no such tag
      {"<#nosuchtag>", ""},
      {"a<#chartname x=1 y>b", "aTestb"},  // parameters ignored
      {"x <#chartname", "x <#chartname"},   // unclosed
  };
  for (const TCase &c : cases) {
    TFixture g;
    g.html = f.html;
    EXPECT_EQ(BuildHtmlReportPage(c.templ, g.Inputs()), c.page) << c.templ;
  }
  // Fortune 5 + 40 - 10 = 35: 5 Taurus.
  EXPECT_EQ(fortune, "5 Ta 0");
  EXPECT_EQ(BuildHtmlReportPage("<#fortunepos>", f.Inputs()), fortune);
}

TEST(HtmlReportTags, LotsAndEminenceAreComputedOncePerPage) {
  TFixture f;
  const double necessity = f.chart.NecessityPos();
  ASSERT_NE(necessity, 0.0);
  // A rule changed after casting reaches the lots only when they are cast again: the page reads
  // the lots the chart holds and casts none itself.
  f.chart.SetUseHalbrecht(true);
  const std::string page = BuildHtmlReportPage("<#necpos>|<#emrate>|<#emscore>|<#trigon2>|<#necdom>", f.Inputs());
  EXPECT_EQ(f.evaluations, 1);
  EXPECT_EQ(f.chart.NecessityPos(), necessity);
  EXPECT_EQ(page.substr(0, page.find('|')), f.chart.FormatPosition(false, necessity));
  // A page with no chart still fills: lords empty, the rest as it is.
  THtmlReportInputs none;
  EXPECT_EQ(BuildHtmlReportPage("<#sundom><#emrate><#fortunepos>", none), "<IMG SRC=\"graphics/.gif\" alt=\"\">");
}

// The evaluation itself: by day the Sun in Aries is the light of a fire sign, whose trigon lords
// by day are the Sun, Jupiter and Saturn.
TEST(HtmlReportTags, EminenceTagsGiveTheEvaluationOfTheChart) {
  TFixture f;
  THtmlReportInputs in = f.Inputs();
  in.Eminence = EminenceEvaluation();
  in.Random = nullptr;  // never linked
  EXPECT_EQ(BuildHtmlReportPage("<#lightoftime>|<#trigon1>|<#trigon2>|<#trigon3>", in),
            "(Sun)|<IMG SRC=\"graphics/Sun.gif\" alt=\"Sun\" border=0>|"
            "<IMG SRC=\"graphics/Jupiter.gif\" alt=\"Jupiter\" border=0>|<IMG SRC=\"graphics/Saturn.gif\" alt=\"Saturn\" border=0>");
  const std::string rate = BuildHtmlReportPage("<#emrate>", in);
  EXPECT_FALSE(rate.empty());
  EXPECT_EQ(rate.find('<'), std::string::npos);
}

TEST(HtmlReportTags, HostileChartNameIsEscapedAndEncoded) {
  TFixture f;
  const std::string name = "<script>alert(1)</script>";
  const std::string page = BuildHtmlReportPage("<#chartname>|<#birthchart>", f.Inputs(name));
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page,
            "&lt;script&gt;alert(1)&lt;/script&gt;|<IMG SRC=\"ChtImg/_script_alert%281%29__script_.gif\" "
            "alt=\"&lt;script&gt;alert(1)&lt;/script&gt;\">");
}

TEST(HtmlReportTags, TrigonLinksAndFootersFollowTheSeed) {
  const std::string plain = "<IMG SRC=\"graphics/Sun.gif\" alt=\"Sun\" border=0>";
  const std::string linked = std::string("<a href=\"") + THtmlReportTags::TrigonLinks[0] + "\">" + plain + "</a>";
  std::set<std::string> trigons, footers;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    TFixture f;
    f.random.seed(seed);
    const std::string a = BuildHtmlReportPage("<#trigon1>\n<#credits>", f.Inputs());
    f.random.seed(seed);
    EXPECT_EQ(BuildHtmlReportPage("<#trigon1>\n<#credits>", f.Inputs()), a) << "same seed, same page";
    const std::string trigon = a.substr(0, a.find('\n'));
    EXPECT_TRUE(trigon == plain || trigon == linked) << trigon;
    trigons.insert(trigon);
    footers.insert(a.substr(a.find('\n') + 1));
  }
  EXPECT_EQ(trigons.size(), 2u);
  EXPECT_EQ(footers.size(), 3u);
  for (const std::string &footer : footers) {
    EXPECT_NE(footer.find("Horion"), std::string::npos);
    EXPECT_NE(footer.find("https://en.wikipedia.org/wiki/Hellenistic_astrology"), std::string::npos);
  }
}

// The sample template names every tag, and its filled page leaves none and balances its
// elements under Python's own HTML parser.
TEST(HtmlReportTags, SampleTemplateFillsEveryTagAndBalances) {
  QFile file(HORION_SOURCE_DIR "/resources/templates/Template.html");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string templ = file.readAll().toStdString();
  for (const std::string &n : THtmlReportTags::TagNames())
    EXPECT_NE(templ.find("<#" + n + ">"), std::string::npos) << n;
  TFixture f;
  const std::string page = BuildHtmlReportPage(templ, f.Inputs("<script>alert(1)</script>"));
  EXPECT_EQ(page.find("<#"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);

  QTemporaryDir dir;
  QFile out(dir.filePath("page.html"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(page.c_str(), qint64(page.size()));
  out.close();
  const char *checker = R"(
import sys
from html.parser import HTMLParser
void = {"area","base","br","col","embed","hr","img","input","link","meta","source","track","wbr"}
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.stack = []; self.bad = []
    def handle_starttag(self, tag, attrs):
        if tag not in void: self.stack.append(tag)
    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag: self.bad.append(tag)
        else: self.stack.pop()
p = P(); p.feed(open(sys.argv[1], encoding="utf-8").read()); p.close()
if p.stack or p.bad: print("unbalanced", p.stack, p.bad); sys.exit(1)
)";
  QProcess python;
  python.start("/usr/bin/python3", {"-c", checker, out.fileName()});
  ASSERT_TRUE(python.waitForFinished(20000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString();
}

// The sample's page under Debian's tidy: no error and no warning, every image named for a reader
// who sees none, alignment by style sheet, a long name without blanks allowed to break, and a
// page that fits a phone's screen.
TEST(HtmlReportTags, SamplePageIsCleanUnderTidy) {
  QFile file(HORION_SOURCE_DIR "/resources/templates/Template.html");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TFixture f;
  THtmlReportInputs in = f.Inputs(std::string(300, 'M') + " & <Co>");
  in.Eminence = EminenceEvaluation();
  const std::string page = BuildHtmlReportPage(file.readAll().toStdString(), in);
  const QString text = QString::fromStdString(page);
  EXPECT_FALSE(text.contains("align=", Qt::CaseInsensitive));
  static const QRegularExpression image("<img\\b[^>]*>", QRegularExpression::CaseInsensitiveOption);
  int images = 0;
  for (auto it = image.globalMatch(text); it.hasNext(); ++images) {
    const QString tag = it.next().captured(0);
    EXPECT_TRUE(tag.contains(" alt=\"")) << tag.toStdString();
  }
  EXPECT_GT(images, 100);
  EXPECT_TRUE(text.contains(QString("alt=\"%1 &amp; &lt;Co&gt;\"").arg(QString(300, 'M'))));
  EXPECT_TRUE(text.contains("overflow-wrap: anywhere"));
  // A phone lays the page out at its own width, and no table is held wider than that.
  EXPECT_TRUE(text.contains("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
  EXPECT_TRUE(text.contains(QRegularExpression("\\btable \\{[^}]*max-width: 100%")));

  const QString tidy = QStandardPaths::findExecutable("tidy");
  if (tidy.isEmpty()) GTEST_SKIP() << "tidy is not installed";
  QTemporaryDir dir;
  QFile out(dir.filePath("page.html"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(page.c_str(), qint64(page.size()));
  out.close();
  QProcess run;
  run.start(tidy, {"-q", "-e", out.fileName()});
  ASSERT_TRUE(run.waitForFinished(20000));
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(run.readAllStandardError().toStdString(), "");
}

}  // namespace

// Each row of the sample's "Cosmic state" table names its trigon lord (with the lord's image) or
// its lot, under headers that say what the three columns hold.
TEST(HtmlReportTags, SampleCosmicStateRowsNameTheirLordOrLot) {
  QFile file(HORION_SOURCE_DIR "/resources/templates/Template.html");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TFixture f;
  THtmlReportInputs in = f.Inputs();
  in.Eminence = EminenceEvaluation();
  in.Random = nullptr;
  const QString page = QString::fromStdString(BuildHtmlReportPage(file.readAll().toStdString(), in));
  const qsizetype from = page.indexOf("Cosmic state");
  ASSERT_GE(from, 0);
  const qsizetype start = page.lastIndexOf("<tr>", from), end = page.indexOf("</table>", from);
  QStringList rows = page.mid(start, end - start).split("</tr>", Qt::SkipEmptyParts);
  rows.removeAll("\n");
  ASSERT_EQ(rows.size(), 8);
  const auto cells = [](const QString &row, const QString &tag) {
    QStringList out;
    for (qsizetype at = row.indexOf("<" + tag); at >= 0; at = row.indexOf("<" + tag, at + 1)) {
      const qsizetype open = row.indexOf('>', at) + 1;
      out << row.mid(open, row.indexOf("</" + tag + ">", open) - open);
    }
    return out;
  };
  EXPECT_EQ(cells(rows[0], "th"), QStringList({"&nbsp;", "Cosmic state", "From Fortune", "Familiar"}));
  // By day the Sun in Aries: the trigon lords of fire are the Sun, Jupiter and Saturn.
  const QStringList labels = {"First trigon lord <IMG SRC=\"graphics/Sun.gif\" alt=\"Sun\" border=0>",
                              "Second trigon lord <IMG SRC=\"graphics/Jupiter.gif\" alt=\"Jupiter\" border=0>",
                              "Third trigon lord <IMG SRC=\"graphics/Saturn.gif\" alt=\"Saturn\" border=0>",
                              "Lot of Fortune", "Lot of Spirit", "Lot of Exaltation", "Lot of Basis"};
  for (int i = 0; i < labels.size(); ++i) {
    const QStringList row = cells(rows[i + 1], "td");
    ASSERT_EQ(row.size(), 4) << i;
    EXPECT_EQ(row[0], labels[i]) << i;
  }
}
