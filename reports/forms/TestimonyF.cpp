/*
 * Runs a six-page wizard that follows one significator through a chain of lords, with the
 * astrological judgement left to the Testimony functions and the pages only showing their results.
 * Choosing a significator evaluates its domicile lord at once and enables Next; each Next then
 * evaluates the step of the page about to be shown and turns to it. Later steps depend on earlier
 * ones: the advocate, its significator's sign and the bound lord's sign are kept in members
 * between pages, so the steps must run in page order. Back only turns the page and computes
 * nothing. Showing the window restores its bounds and the first page, and closing it stores the
 * bounds.
 */
#include "reports/forms/TestimonyF.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "display/forms/PublishedChart.h"
#include "platform/SettingsStore.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/FormUtils.h"
#include "reports/Testimony.h"

namespace {

// Section name shared by the load and the save of the window's bounds; the two must agree or the
// stored place is not found again.
constexpr const char *kForms = "Forms";

const char *const kIntro =
    "This is the planet that represents the subject matter that you wish to enquire about.  Keep in mind that it "
    "may not be the only significator that can represent the subject matter that you are interested in.  The rules "
    "of the universal hermetics determine which significator (or witness)  is the most reliable advocate for the "
    "subject matter before the courtroom of the cosmic soul.";
// This text and the next are alternatives: both labels are built on the first page, and the
// evaluation shows one and hides the other.
const char *const kWitness =
    "This domicile lord witnesses (sees) the requests of the significator and is representing the significator.  "
    "Therefore you should proceed to see if the exaltation lord considers the issues of the significator important.";
const char *const kAversion =
    "This domicile lord is in aversion and cannot see the requests being made by the significator and may not get a "
    "hearing before the courtroom of the cosmic soul. Therefore this may not be the best witness to question about "
    "this subject matter.  However, Paulus states that if two planets that are in aversion are in signs that are "
    "like engirding, commanding and obeying or seeing and perceiving zoidia, then a relationship may exist between "
    "the domicile lord and the significator.  If you believe this is the case, click next...";
const char *const kExaltIntro =
    "According to Halbrecht, the exaltation lord represents the level of importance of this significator's "
    "testimony.  If there is no exaltation lord, then the issue of importance is irrelevant and the case is sent to "
    "the bound lord to set a standard for the hearing.";
// Only the label's starting text: each evaluation of the exaltation lord replaces it with the text
// that comes back in the result.
const char *const kNoExalt = Testimony::NoExaltationLord;
const char *const kExaltWitness =
    "The exaltation lord witnesses the significator, therefore the issue is judged important in this native's "
    "life.  Click next to see how the bound lord sets the standard.";
const char *const kExaltNoWitness =
    "The exaltation lord is in aversion and can not see the significator.  If there is cancellation of aversion by "
    "like engirding, seeing and perceiving or commanding and obeying zoidia being involved, click next to see how "
    "the bound lord sets the standard for judgement.  If it is a true aversion and especially if the exaltation "
    "lord itself should be in fall, then the issue is judged frivolous and never gets a hearing.";
const char *const kBoundIntro =
    "According to Halbrecht, this is the planet that sets the standard for judgement.  The planet that is bound lord "
    "indicates according to its nature, the leniency or strictness of the standard.";
const char *const kBoundNext =
    "Next, we have to see if the trigon lord is able to meet the standards set by the bound lord.  If the trigon "
    "lord witnesses the bound lord, this is generally accomplished. ";
const char *const kTrigonIntro =
    "According to Halbrecht, this is the planet that makes the requests conform to the standard set by the bound "
    "lord.  It is important that this planet aspect (witness) the bound lord.  If not, then the trial for the "
    "significator is hung up on a technicality.";
const char *const kTrigonWitness =
    "The trigon lord witnesses the bound lord.  Therefore, the trial takes place and the testimony is heard.  The "
    "seven visible planets now say either yes or no to whether the significator gets its way.  Some planets may "
    "abstain from this vote if they are in aversion and cannot see the significator.";
const char *const kTrigonNoWitness =
    "The trigon lord does not witness the bound lord, so the requests of the significator/plaintiff may not be "
    "heard unless the bound and trigon lord are in like engirding, commanding and obeying or seeing and perceiving "
    "zoidia.  Keep in mind that it is better that the trigon lord have a stricter nature than the bound lord.  The "
    "reverse indicates a potential lack of conformity to standards which can lead to objections in the cosmic "
    "courtroom.  If you believe there is adequate conformity, click next.";
const char *const kVotesText =
    "If the majority of planets say yes then the cosmic soul asks the domicile lord of the domicile lord of the "
    "significator to execute the sentence suggested by the significator.  Halbrecht says that the planets that "
    "aspect the domicile lord of the domicile lord show what the nature of the subject matter is like.  In other "
    "words, if the significator was for marriage, then aspects to the domicile lord of the domicile lord shows what "
    "the character of the marriage is like.  Also, when this planet becomes a time lord in one of the time lord "
    "systems, Halbrecht says that it asks for the sentence to be carried out during that time.";
const char *const kExecutorText =
    "When the above planet becomes a time lord in one of the time lord systems, it will ask for the sentence decided "
    "upon to be carried out.  The planets that are not in aversion to the above planet will show what the outcome "
    "of this subject will be like.  For instance, if the subject was marriage, then when the above planet becomes a "
    "time lord the individual will get married, and if Jupiter aspects this planet by trine, it shows a blessed "
    "marriage.";

// Wrapping is needed because a plain label would ask for the whole paragraph on one line and force
// the window wide. The name is given only to labels whose text or visibility changes later.
QLabel *Text(const QString &text, const char *name = nullptr) {
  auto *l = new QLabel(text);
  l->setWordWrap(true);
  if (name) l->setObjectName(name);
  return l;
}

// Only the weight is set on the font, so the heading still takes the window's small point size
// once a layout places it under the window.
QLabel *Heading(const QString &text) {
  auto *l = new QLabel(text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// A computed value: shown in red.
QLabel *Value(const char *name) {
  auto *l = new QLabel;
  l->setObjectName(name);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(pal);
  return l;
}

// The trailing stretch takes the spare width, which keeps the value right beside its caption
// however wide the window is.
QWidget *Row(QLabel *caption, QLabel *value) {
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(caption);
  h->addWidget(value);
  h->addStretch();
  return w;
}

}  // namespace

// The position in this table is the chart point index, and the combo box is filled from it in the
// same order, so a combo row can be passed to the evaluations as a point index without any lookup.
// Reordering or skipping entries would break that.
const std::array<const char *, ChartPointIndexCount> &TFormTestimony::SignificatorItems() {
  // Built at compile time from the point catalogue and held in static storage, so the returned
  // reference stays valid for the whole run.
  static constexpr std::array<const char *, ChartPointIndexCount> items = [] {
    std::array<const char *, ChartPointIndexCount> texts{};
    for (unsigned i = 0; i < ChartPointIndexCount; ++i) texts[i] = ChartPoints[i].Testimony;
    return texts;
  }();
  return items;
}

TFormTestimony::TFormTestimony(ChartSession *session, QWidget *parent)
    : QWidget(parent, Qt::Window), session_(session) {
  setObjectName("FormTestimony");
  setWindowTitle(Caption);
  // The window deletes itself after closing, so it must be created with new, and a pointer kept
  // elsewhere dangles once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  // The pages carry long texts: the small dialog face keeps each page within the window's
  // designed size.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  Pages = new QStackedWidget;
  Pages->setObjectName("Pages");
  layout->addWidget(Pages);
  // The order of these calls fixes the stack indices 0 to 5 that the Next and Back handlers
  // compute from the page numbers 1 to 6; a page inserted here shifts them all.
  Pages->addWidget(BuildSignificatorPage());
  Pages->addWidget(BuildExaltationPage());
  Pages->addWidget(BuildBoundPage());
  Pages->addWidget(BuildTrigonPage());
  Pages->addWidget(BuildVotesPage());
  Pages->addWidget(BuildExecutorPage());
  resize(468, 364);
  CloseByKeys(this);
}

// Makes one button, files it under its page and wires it to the matching handler. Pages count from
// 1 while the arrays count from 0, so page 3 lands in slot 2. The page number is captured by
// value, as the connection outlives this call.
QPushButton *TFormTestimony::NavButton(int page, bool next, const QString &caption) {
  auto *b = new QPushButton(caption);
  b->setObjectName(QString(next ? "BtnNext%1" : "BtnBack%1").arg(page));
  (next ? BtnNext : BtnBack)[page - 1] = b;
  if (next) connect(b, &QPushButton::clicked, this, [this, page] { Guard([this, page] { BtnNextClick(page); }); });
  else connect(b, &QPushButton::clicked, this, [this, page] { Guard([this, page] { BtnBackClick(page); }); });
  return b;
}

// A page: its widgets top to bottom, then the buttons at the bottom right.
static QWidget *Page(const char *name, std::initializer_list<QWidget *> items, QPushButton *back,
                     QPushButton *next) {
  // Adding the widgets to the layout makes them children of the page, which then owns and deletes
  // them. The stretch between the items and the button row pushes the buttons to the bottom; a
  // null back button, as on the first page, is left out.
  auto *page = new QWidget;
  page->setObjectName(name);
  auto *v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  for (QWidget *w : items) v->addWidget(w);
  v->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  if (back) buttons->addWidget(back);
  buttons->addWidget(next);
  v->addLayout(buttons);
  return page;
}

QWidget *TFormTestimony::BuildSignificatorPage() {
  auto *caption = new QLabel("&Select Significator:");
  CBSignificator = new QComboBox;
  CBSignificator->setObjectName("CBSignificator");
  for (const char *item : SignificatorItems()) CBSignificator->addItem(item);
  // Adding the first item to an empty combo box selects it, so the selection is cleared again to
  // make the user choose.
  CBSignificator->setCurrentIndex(-1);
  caption->setBuddy(CBSignificator);
  // Connected after the box is filled and cleared, so neither fires the handler, which uses the
  // labels and the Next button created further down.
  connect(CBSignificator, &QComboBox::currentIndexChanged, this, [this] { Guard([this] { CBSignificatorChange(); }); });
  lblDomicile = Value("lblDomicile");
  lblDomicile->setText("make selection above...");
  lblWitness = Text(kWitness, "lblWitness");
  lblAversion = Text(kAversion, "lblAversion");
  lblWitness->hide();
  lblAversion->hide();
  QPushButton *next = NavButton(1, true, "&Next");
  // Stays disabled until a row is chosen: with no selection the index is -1, which as an unsigned
  // point index would become a huge number far outside the catalogue.
  next->setEnabled(false);
  return Page("Significator",
              {caption, CBSignificator, Text(kIntro), Heading("Select a Significator (witness):"),
               Row(new QLabel("Advocate for this Significator:"), lblDomicile), lblWitness, lblAversion},
              nullptr, next);
}

QWidget *TFormTestimony::BuildExaltationPage() {
  lblExaltLord = Value("lblExaltLord");
  lblNoExalt = Text(kNoExalt, "lblNoExalt");
  lblExaltWitness = Text(kExaltWitness, "lblExaltWitness");
  lblExaltNoWitness = Text(kExaltNoWitness, "lblExaltNoWitness");
  return Page("ExaltationLord",
              {Heading("The Exaltation Lord:"), Text(kExaltIntro), Row(new QLabel("Exaltation lord is:"), lblExaltLord),
               lblNoExalt, lblExaltWitness, lblExaltNoWitness},
              NavButton(2, false, "&Back"), NavButton(2, true, "&Next"));
}

QWidget *TFormTestimony::BuildBoundPage() {
  lblBoundLord = Value("lblBoundLord");
  lblBoundNature = Text("", "lblBoundNature");
  // A fixed width makes the wrapped height predictable; 400 fits within the 456 pixels that the
  // designed width of 468 leaves between the two margins of 6.
  lblBoundNature->setFixedWidth(400);
  return Page("BoundLord",
              {Heading("The Bound Lord:"), Text(kBoundIntro), Row(new QLabel("Bound lord is:"), lblBoundLord),
               lblBoundNature, Text(kBoundNext)},
              NavButton(3, false, "&Back"), NavButton(3, true, "&Next"));
}

QWidget *TFormTestimony::BuildTrigonPage() {
  lblTrigonLord = Value("lblTrigonLord");
  lblTrigonWitness = Text(kTrigonWitness, "lblTrigonWitness");
  lblTrigonNoWitness = Text(kTrigonNoWitness, "lblTrigonNoWitness");
  return Page("TrigonLord",
              {Heading("The Trigon Lord:"), Text(kTrigonIntro), Row(new QLabel("Trigon lord is:"), lblTrigonLord),
               lblTrigonWitness, lblTrigonNoWitness},
              NavButton(4, false, "&Back"), NavButton(4, true, "&Next"));
}

// Serves both the votes page and the executor page. The suffix keeps the object names apart, so a
// planet spelt Saturn gives lblSaturnVote on one and lblSaturnTestify on the other. The labels go
// into the caller's array in vote order, which is how the results are later written back by index.
QWidget *TFormTestimony::PlanetRows(const char *suffix, std::array<QLabel *, 7> &values) {
  auto *w = new QWidget;
  auto *grid = new QGridLayout(w);
  grid->setContentsMargins(16, 0, 0, 0);
  grid->setVerticalSpacing(1);
  for (int i = 0; i < 7; ++i) {
    const QString planet = Testimony::VoteOrder[i];
    values[i] = Value(qPrintable("lbl" + planet + suffix));
    grid->addWidget(new QLabel(planet + ":"), i, 0);
    grid->addWidget(values[i], i, 1);
  }
  grid->setColumnMinimumWidth(0, 70);
  // Column 2 holds no widget; it takes the spare width so that the values stay next to the planet
  // names.
  grid->setColumnStretch(2, 1);
  return w;
}

QWidget *TFormTestimony::BuildVotesPage() {
  return Page("Votes",
              {Heading("Testimony of the planets:"), PlanetRows("Vote", lblVotes), Text(kVotesText),
               Text("If the majority of planets say yes, click next.")},
              NavButton(5, false, "&Back"), NavButton(5, true, "&Next"));
}

QWidget *TFormTestimony::BuildExecutorPage() {
  lblDomOfDom = Value("lblDomOfDom");
  return Page("Executor",
              {Row(Heading("Planet executing sentence is:"), lblDomOfDom),
               Heading("Planets that modify the testimony:"), PlanetRows("Testify", lblTestify), Text(kExecutorText)},
              NavButton(6, false, "&Back"), NavButton(6, true, "&Start Over"));
}

// --- the steps ---------------------------------------------------------------------------------

unsigned TFormTestimony::SignificatorIndex() const { return static_cast<unsigned>(CBSignificator->currentIndex()); }

TPXBirthChart &TFormTestimony::ShownChart() { return PublishedChart(*session_); }

// Runs when the selection changes, not when the same row is picked again. Without a selection it
// just disables Next and leaves the previous texts and kept values alone.
void TFormTestimony::CBSignificatorChange() {
  const bool chosen = CBSignificator->currentIndex() >= 0;
  if (chosen) EvaluateDomicileLord();
  BtnNext[0]->setEnabled(chosen);
}

// The first step runs on the choice itself, not on a Next click. It keeps the lord's name and the
// significator's sign, which the exaltation, votes and executor steps read later, so it must have
// run before any of them.
void TFormTestimony::EvaluateDomicileLord() {
  const Testimony::TAdvocate a = Testimony::EvaluateDomicileLord(ShownChart(), SignificatorIndex());
  advocate_ = a.Lord;
  significatorSign_ = a.SignificatorSign;
  lblDomicile->setText(QString::fromStdString(a.Lord));
  lblWitness->setVisible(a.Witness);
  lblAversion->setVisible(!a.Witness);
}

void TFormTestimony::EvaluateExaltationLord() {
  const Testimony::TExaltation e =
      Testimony::EvaluateExaltationLord(ShownChart(), SignificatorIndex(), significatorSign_);
  lblExaltLord->setText(QString::fromStdString(e.Lord));
  lblNoExalt->setText(QString::fromStdString(e.NoLordText));
  // Just one of the three texts shows: no lord shows the first whatever the witness flag says;
  // with a lord, the flag picks between the second and the third.
  lblNoExalt->setVisible(!e.HasLord);
  lblExaltWitness->setVisible(e.HasLord && e.Witness);
  lblExaltNoWitness->setVisible(e.HasLord && !e.Witness);
}

void TFormTestimony::EvaluateBoundLord() {
  const Testimony::TBound b = Testimony::EvaluateBoundLord(ShownChart(), SignificatorIndex());
  lblBoundLord->setText(QString::fromStdString(b.Lord));
  // Kept for the next step, which judges whether the trigon lord witnesses the bound lord from
  // this sign.
  boundLordSign_ = b.LordSign;
  if (!b.Nature.empty()) lblBoundNature->setText(QString::fromStdString(b.Nature));
}

// Needs the bound lord's sign from the previous page, so it must follow EvaluateBoundLord for the
// same significator.
void TFormTestimony::EvaluateTrigonLord() {
  const Testimony::TTrigon t = Testimony::EvaluateTrigonLord(ShownChart(), SignificatorIndex(), boundLordSign_);
  lblTrigonLord->setText(QString::fromStdString(t.Lord));
  lblTrigonWitness->setVisible(t.WitnessesBound);
  lblTrigonNoWitness->setVisible(!t.WitnessesBound);
}

// Works from the sign and the advocate kept since the choice of significator; result i belongs to
// label i because both follow the vote order.
void TFormTestimony::CollectVotes() {
  const auto votes = Testimony::CollectVotes(ShownChart(), significatorSign_, advocate_);
  for (int i = 0; i < 7; ++i) lblVotes[i]->setText(QString::fromStdString(votes[i]));
}

// Starts from the advocate's name alone, not from the combo box, and fills the seven rows in the
// same planet order as the votes.
void TFormTestimony::EvaluateExecutor() {
  const Testimony::TExecutor x = Testimony::EvaluateExecutor(ShownChart(), advocate_);
  lblDomOfDom->setText(QString::fromStdString(x.Lord));
  for (int i = 0; i < 7; ++i) lblTestify[i]->setText(QString::fromStdString(x.Aspects[i]));
}

// Evaluates the step that the following page shows, then turns to it. The evaluation comes first
// so that, if it throws, the page is not turned onto stale values.
void TFormTestimony::BtnNextClick(int page) {
  switch (page) {
    case 1: EvaluateExaltationLord(); break;
    case 2: EvaluateBoundLord(); break;
    case 3: EvaluateTrigonLord(); break;
    case 4: CollectVotes(); break;
    case 5: EvaluateExecutor(); break;
    // Returns early to skip the page turn below. The selection is unchanged, so its handler does
    // not run again, and the advocate and sign kept from it still serve the next round.
    case 6: Pages->setCurrentIndex(0); return;  // start over, the choice kept
    default: return;
  }
  // The number of the current page, counted from 1, is also the index of the next one, counted
  // from 0: Next on page 2 shows index 2, the bound lord page.
  Pages->setCurrentIndex(page);
}

void TFormTestimony::BtnBackClick(int page) {
  // Going back one page takes off two, one for the step and one for counting from 0: Back on page
  // 3 shows index 1, the exaltation page. The range check keeps page 1 from yielding index -1.
  if (page >= 2 && page <= 6) Pages->setCurrentIndex(page - 2);
}

// --- the window --------------------------------------------------------------------------------

void TFormTestimony::LoadFormPlacement() {
  RestoreStoredBounds(this, TSettingsStore(), kForms, "twf", QSize(468, 364));
}

void TFormTestimony::SaveFormPlacement() {
  TSettingsStore store;
  // Must use the same section and key as the load above.
  WriteStoredBounds(store, kForms, "twf", WindowFrame(this));
}

void TFormTestimony::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; they must neither move the window nor throw the user back to the first page.
  if (event->spontaneous()) return;
  Guard([this] { LoadFormPlacement(); });
  Pages->setCurrentIndex(0);
}

void TFormTestimony::closeEvent(QCloseEvent *event) {
  // The bounds are read while the window still exists: deletion on close follows only after the
  // event is accepted.
  Guard([this] { SaveFormPlacement(); });
  event->accept();
}
