/*
 * Edits the chart design in a tabbed window and keeps it in step with a design model. settings_ is
 * the window's draft: controls write into it, Commit passes it to the model with the part that
 * changed, and a change made elsewhere is copied back by FollowModel, which refills the controls.
 * The pages are built on demand, so many methods first call EnsureBuilt or test Built. The flags
 * pushing_, committing_ and checking_ stop echoes between the controls, the model and the focus
 * handling. Themes are named sections of the settings store that hold the visibility flags or the
 * colors of the draft.
 */
#include "display/forms/ChartDesignF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ChartPoints.h"
#include "core/GlyphCodes.h"
#include "display/ChartCanvas.h"
#include "display/ViewChartPoints.h"
#include "display/forms/HintDisplay.h"
#include "display/forms/PXChartPoint.h"
#include "platform/Convert.h"
#include "platform/GlyphFont.h"
#include "platform/SettingsStore.h"
#include "platform/forms/DialogKeys.h"
#include "platform/forms/FormUtils.h"
#include "platform/forms/FilteredEdit.h"
#include "platform/forms/MessageHook.h"
#include "platform/forms/Help.h"

namespace {

constexpr const char *kForms = "Forms";
constexpr const char *kDesigner = "Designer";
constexpr const char *kSampleHint = "Click on glyph to set its color";

std::string Utf8(const QString &s) { return s.toStdString(); }

// Packs red into the lowest byte, green into the next and blue into the third; the alpha is
// dropped. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or 0x0080FF.
TColor FromQColor(const QColor &c) {
  return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 | static_cast<TColor>(c.blue()) << 16;
}

// The words a visibility box is captioned with: its point's name ("Ascendant Visible" for the
// stem "Asc").
QString PointCaption(TVisiblePoint p) {
  // A point without a row in ChartPoints is captioned with its stem, so the caption still tells
  // which point it is.
  for (const TChartPointRow &r : ChartPoints)
    if (r.Box == p) return r.Name;
  return ChartDesignSettings::VisibleStems[p];
}

QLabel *BoldLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

QLabel *Note(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

QFrame *WhitePanel(QWidget *parent) {
  auto *panel = new QFrame(parent);
  panel->setFrameShape(QFrame::StyledPanel);
  SetWhiteGround(panel);
  return panel;
}

QSpinBox *SizeSpin(const char *name, int lo, int hi, QWidget *parent) {
  auto *spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(lo, hi);
  return spin;
}

// The sample's place in the design model, -1 for another widget.
int SampleIndex(const TFormChartDesign &form, const QObject *widget) {
  for (int c = 0; c < dcCount; ++c)
    if (form.Sample[c] == widget) return c;
  return -1;
}

}  // namespace

// Signs and limits are found by their offset, so the color constants must run in the same order as
// the sign numbers and the planet glyph codes: dcAries gives sign 1, and dcSunLim + 2 gives
// GlyphCode::Sun + 2. The other colors are looked up in the view's point table, where the first
// point with that color wins. A color found nowhere gets the Aries glyph, so the result is always
// a usable code.
int DesignSampleGlyphCode(TDesignColor c, bool euroCapricorn) {
  if (c >= dcAries && c <= dcPisces) return SignCode(c - dcAries + 1, euroCapricorn);
  if (c >= dcSunLim && c <= dcSaturnLim) return GlyphCode::Sun + (c - dcSunLim);
  for (int i = 0; i < ViewPointCount; ++i) {
    const TViewPointInfo &info = ViewPointInfo(static_cast<TWheelPoint>(i));
    if (info.color == c) return info.glyphCode;
  }
  return GlyphCode::Aries;
}

// These are only the characters offered to the separation edits; whether the text is a number
// within the limits is decided later by CheckGlyphSeparation.
QString TFormChartDesign::NumberKeyFilter() { return QStringLiteral("0123456789.,"); }

// A theme's name becomes the last part of a store key, after a backslash in ThemeKey. The set
// holds no backslash, so a name typed with these characters cannot open a further level of keys.
QString TFormChartDesign::ThemeNameKeyFilter() {
  return QStringLiteral(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

// Makes only the connections and the window's properties; no control exists until BuildContents
// runs. The session may be null: restoring and saving then go to the settings store from here, and
// there is no chart view to redraw.
TFormChartDesign::TFormChartDesign(QWidget *parent, ChartSession *session)
    : TBuiltOnDemand(parent), session_(session), model_(session ? &session->DesignModel() : nullptr) {
  connect(model_.get(), &TSettingsNotices::Restored, this, &TFormChartDesign::FollowModel);
  // A notice that comes from this window's own Commit is passed over. Following it would copy the
  // model over the draft and refill the controls in the middle of an edit.
  connect(model_.get(), &TSettingsNotices::Edited, this, [this] {
    if (!committing_) FollowModel();
  });
  connect(&binder_, &TFieldBinderBase::Edited, this, [this] { Commit(dpValues); });
  // A window of its own with its own task bar button, owned by no other window.
  setWindowFlag(Qt::Window, true);
  setObjectName("FormChartDesign");
  setWindowTitle(Caption);
  SetHelpContext(this, 3081);
}

void TFormChartDesign::BuildContents() {
  auto *layout = new QVBoxLayout(this);
  PgCtrl = new QTabWidget(this);
  PgCtrl->setObjectName("PgCtrl");
  layout->addWidget(PgCtrl, 1);
  BuildGeneralPage();
  BuildVisibilityPage(false);
  BuildVisibilityPage(true);
  BuildGlyphsPage();
  BuildBoundsPage();
  BuildThemesPage();

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto button = [this, buttons](const char *name, const char *caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  BtnCancel = button("BtnCancel", "&Cancel");
  BtnHelp = button("BtnHelp", "&Help");
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelp(3081); });
  BtnApply = button("BtnApply", "&Apply");
  BtnSave = button("BtnSave", "&Save");
  layout->addLayout(buttons);
  connect(BtnCancel, &QPushButton::clicked, this, [this] { Guard([this] { BtnCancelClick(); }); });
  connect(BtnApply, &QPushButton::clicked, this, [this] { Guard([this] { BtnApplyClick(); }); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { Guard([this] { BtnSaveClick(); }); });
  // Escape cancels; Enter saves (keyPressEvent).
  SetDialogButtons(this, nullptr, BtnCancel);

  SBChartDesign = new QStatusBar(this);
  SBChartDesign->setObjectName("SBChartDesign");
  layout->addWidget(SBChartDesign);

  // Comes after the pages, because filling writes to controls and samples on several of them.
  ToControls();
  // A glyph font asked for before the samples existed was only noted. It is put on after
  // ToControls has given the samples their sizes, since PutGlyphFontOnSamples changes no more than
  // the family of the font it finds.
  if (glyphsPending_) PutGlyphFontOnSamples(glyphsEuro_);
}

// Before the pages exist the draft answers in place of the check box, so asking does not build the
// window.
bool TFormChartDesign::EuroCapricornChecked() const {
  return Built() ? CBEuroCapricorn->isChecked() : settings_.EuroCapricorn;
}

// Works before the build too: the samples are then put off until they are made, while the commit
// goes out at once.
void TFormChartDesign::ApplyGlyphFont(bool euro) {
  PutGlyphFontOnSamples(euro);
  // The font is registered: every other window that draws glyphs takes its characters.
  Commit(dpGlyphFont);
}

void TFormChartDesign::PutGlyphFontOnSamples(bool euro) {
  // Only the latest request is remembered, so a second call before the build replaces the
  // Capricorn style of the first.
  if (!Built()) {
    glyphsPending_ = true;
    glyphsEuro_ = euro;
    return;
  }
  glyphsPending_ = false;
  for (int c = 0; c < dcCount; ++c) {
    TPXChartPoint *cp = Sample[c];
    // Starts from the sample's present font, so the point size set through the size spins, or the
    // fixed one of the limit samples, is kept.
    QFont f = cp->font();
    f.setFamily(GlyphFontFamily());
    cp->setFont(f);
    cp->SetGlyphCode(DesignSampleGlyphCode(TDesignColor(c), euro));
  }
}

TFormChartDesign::~TFormChartDesign() = default;

// --- pages -------------------------------------------------------------------------------------

void TFormChartDesign::BuildGeneralPage() {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName("TSGeneral");
  auto *v = new QVBoxLayout(page);
  CBDrawLines = new QCheckBox("Draw dynamical house division lines", page);
  CBDrawLines->setObjectName("CBDrawLines");
  v->addWidget(CBDrawLines);
  auto *row = new QHBoxLayout;
  auto *widthCaption = new QLabel("Width of Angle Lines:", page);
  row->addWidget(widthCaption);
  SEAngleWidth = SizeSpin("SEAngleWidth", ChartDesignSettings::MinAngleWidth, ChartDesignSettings::MaxAngleWidth, page);
  widthCaption->setBuddy(SEAngleWidth);
  row->addWidget(SEAngleWidth);
  row->addStretch();
  v->addLayout(row);
  v->addStretch();
  PgCtrl->addTab(ScrollingPage(page), "Ge&neral");
  // Bound controls need no handler and no line of their own in ToControls: binder_.Put fills them,
  // and the binder's Edited notice commits the draft.
  binder_.Bind(CBDrawLines, &ChartDesignSettings::DrawLines);
  binder_.Bind(SEAngleWidth, &ChartDesignSettings::AngleWidth);
}

TFilteredEdit *TFormChartDesign::MakeSeparationEdit(const char *name, QWidget *parent) {
  auto *edit = new TFilteredEdit(parent);
  edit->setObjectName(name);
  edit->SetAccepted(NumberKeyFilter());
  edit->setMaximumWidth(80);
  // The filter is what gets the value checked when the focus leaves: eventFilter passes the edit
  // to CheckGlyphSeparation. Without it a typed separation would be read only on Enter or when
  // saving.
  edit->installEventFilter(this);
  return edit;
}

// Runs once for each wheel. The flag picks the array of check boxes, the settings array they are
// bound to and the suffix of their names; it also decides whether the page gets the single
// separation edit or the outer and inner pair.
void TFormChartDesign::BuildVisibilityPage(bool outer) {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName(outer ? "TSBiWheel" : "TSUniWheel");
  auto *v = new QVBoxLayout(page);
  v->addWidget(BoldLabel(outer ? "Visibility Settings for Outside Wheel of Bi-Wheel (second birth chart):"
                               : "Visibility Settings for Uni-Wheel and Inside Wheel of BiWheel (first birth chart):",
                         page));
  auto *groups = new QHBoxLayout;
  struct TGroup {
    const char *caption;
    std::vector<TVisiblePoint> points;
  };
  // The groups set both the order on the page and which points get a check box at all: 13 + 4 + 5
  // + 9 = 31 points. A new visible point has to be added here to be switchable.
  const TGroup kGroups[] = {
      {"Planets + Points:",
       {vpSun, vpMoon, vpMercury, vpVenus, vpMars, vpJupiter, vpSaturn, vpUranus, vpNeptune, vpPluto, vpAsc, vpMc,
        vpNn}},
      {"The Four Lots:", {vpFortune, vpSpirit, vpExalt, vpBasis}},
      {"Planetoids:", {vpChiron, vpCeres, vpPallas, vpJuno, vpVesta}},
      {"Hypotheticals:",
       {vpCupido, vpHades, vpZeus, vpKronos, vpApollon, vpAdmetos, vpVulcanus, vpPoseidon, vpTranspluto}},
  };
  // Boxes are stored by the value of their point and not by their place on the page, so points can
  // move between groups without touching other code.
  QCheckBox **boxes = outer ? CBVisible2 : CBVisible;
  for (const TGroup &g : kGroups) {
    auto *box = new QGroupBox(g.caption, page);
    auto *gv = new QVBoxLayout(box);
    for (TVisiblePoint p : g.points) {
      auto *cb = new QCheckBox(PointCaption(p) + " Visible", box);
      // The stem "Asc" gives the name CBAsc on the first page and CBAsc2 on the page for the outer
      // wheel, so the two boxes of a point can be told apart by name.
      cb->setObjectName(QString("CB") + ChartDesignSettings::VisibleStems[p] + (outer ? "2" : ""));
      boxes[p] = cb;
      gv->addWidget(cb);
      binder_.Bind(cb, outer ? &ChartDesignSettings::Visible2 : &ChartDesignSettings::Visible, p);
    }
    gv->addStretch();
    groups->addWidget(box);
  }
  v->addLayout(groups);

  if (!outer) {
    auto *row = new QHBoxLayout;
    auto *sepCaption = new QLabel("Glyph Separation:", page);
    row->addWidget(sepCaption);
    EdtGlyphSep = MakeSeparationEdit("EdtGlyphSep", page);
    sepCaption->setBuddy(EdtGlyphSep);
    row->addWidget(EdtGlyphSep);
    row->addStretch();
    v->addLayout(row);
    auto *about = new QGroupBox("About Glyph Separation:", page);
    auto *av = new QVBoxLayout(about);
    av->addWidget(Note("The glyph separation value represents the minimum number of degrees between glyphs.  This is "
                       "meant to keep glyphs from overwriting each other if they happen to be conjunct.  At the same "
                       "time, it is desirable to have the glyphs appear as close to their true zodiacal longitude as "
                       "possible.  The value is in degrees between 0.0 - 6.0.",
                       about));
    av->addWidget(Note("Factors to consider are the size of your monitor and the glyph font size.  The larger the font, "
                       "the larger the glyph separation value should be.  The larger the screen, the smaller the value "
                       "can be without having glyphs crowd into each other.",
                       about));
    v->addWidget(about);
  } else {
    v->addWidget(Note("The Visibility properties on this page only refer to planets in the outside wheel of a "
                      "Bi-Wheel.  See the Uni-Wheel tab for information about Glyph Separation and what it means.",
                      page));
    auto *sep = new QGroupBox("Bi-Wheel Glyph Separation:", page);
    auto *row = new QHBoxLayout(sep);
    auto *outerCaption = new QLabel("Outer Wheel:", sep);
    row->addWidget(outerCaption);
    EdtGlyphSepOuter = MakeSeparationEdit("EdtGlyphSepOuter", sep);
    outerCaption->setBuddy(EdtGlyphSepOuter);
    row->addWidget(EdtGlyphSepOuter);
    auto *innerCaption = new QLabel("Inner Wheel:", sep);
    row->addWidget(innerCaption);
    EdtGlyphSepInner = MakeSeparationEdit("EdtGlyphSepInner", sep);
    innerCaption->setBuddy(EdtGlyphSepInner);
    row->addWidget(EdtGlyphSepInner);
    row->addStretch();
    v->addWidget(sep);
  }
  v->addStretch();
  PgCtrl->addTab(ScrollingPage(page), outer ? "&Bi-Wheel" : "&Uni-Wheel");
}

TPXChartPoint *TFormChartDesign::MakeSample(TDesignColor c, QWidget *parent) {
  auto *cp = new TPXChartPoint(parent);
  cp->setObjectName(QString("CP") + ChartDesignSettings::ColorStems[c]);
  // A placeholder until the main window puts the glyph characters on.
  cp->setText(QString(ChartDesignSettings::ColorStems[c]).left(2));
  cp->SetHint(kSampleHint);
  // Its caption is a glyph: a screen reader says the point, or the planet whose limits it colours.
  QString spoken = GlyphCharacterOf(DesignSampleGlyphCode(c, false))->name;
  // Limit colors are recognized by c >= dcSunLim alone, here and for the font below, so an
  // ordinary color must not be placed after them in the enumeration.
  if (c >= dcSunLim) spoken += " limits";
  cp->setAccessibleName(spoken);
  cp->setCursor(Qt::PointingHandCursor);
  cp->setAlignment(Qt::AlignCenter);
  cp->setMinimumSize(30, 30);
  // Tab reaches every sample, and Space opens its colour as a click does.
  cp->setFocusPolicy(Qt::StrongFocus);
  // Sends the sample's mouse and key events through eventFilter, where a left release or a plain
  // Space opens the color dialog.
  cp->installEventFilter(this);
  // The bound samples keep one size; the size spins set the others.
  if (c >= dcSunLim) cp->setFont(GlyphCanvasFont(18));
  // Sample is indexed by color. ApplySampleColors and PutGlyphFontOnSamples walk all dcCount
  // entries without a null check, so a new design color must get its sample on one of the pages.
  Sample[c] = cp;
  return cp;
}

void TFormChartDesign::BuildGlyphsPage() {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName("TSGlyphs");
  auto *v = new QVBoxLayout(page);
  QFrame *panel = WhitePanel(page);
  auto *pv = new QVBoxLayout(panel);
  pv->addWidget(BoldLabel("Signs:", panel));
  auto *signs = new QGridLayout;
  for (int c = dcAries; c <= dcPisces; ++c) signs->addWidget(MakeSample(TDesignColor(c), panel), 0, c - dcAries);
  pv->addLayout(signs);
  pv->addWidget(BoldLabel("Glyphs:", panel));
  // The planets, node, lots and minor bodies, then the angles, in rows of twelve.
  std::vector<TDesignColor> glyphs;
  for (int c = dcSun; c <= dcPluto; ++c) glyphs.push_back(TDesignColor(c));
  for (int c = dcNn; c <= dcTranspluto; ++c) glyphs.push_back(TDesignColor(c));
  glyphs.push_back(dcAsc);
  glyphs.push_back(dcMc);
  auto *grid = new QGridLayout;
  // Counts row by row: the fourteenth glyph, i = 13, stands in row 13 / 12 = 1 and column 13 % 12
  // = 1.
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    grid->addWidget(MakeSample(glyphs[i], panel), static_cast<int>(i / 12), static_cast<int>(i % 12));
  pv->addLayout(grid);
  pv->addWidget(Note("Click on each glyph to set its color.", panel));
  v->addWidget(panel);

  auto *sizes = new QGridLayout;
  SEFontSize = SizeSpin("SEFontSize", ChartDesignSettings::MinFontSize, ChartDesignSettings::MaxFontSize, page);
  SEGlyphFontSize =
      SizeSpin("SEGlyphFontSize", ChartDesignSettings::MinFontSize, ChartDesignSettings::MaxFontSize, page);
  SEAsMcFontSize = SizeSpin("SEAsMcFontSize", ChartDesignSettings::MinFontSize, ChartDesignSettings::MaxFontSize, page);
  int row = 0;
  for (auto [caption, spin] : {std::pair<const char *, QSpinBox *>{"Sign Font Size:", SEFontSize},
                               {"Glyph Font Size:", SEGlyphFontSize},
                               {"Asc/Mc Font Size:", SEAsMcFontSize}}) {
    // Changed through the arrows only.
    if (auto *edit = spin->findChild<QLineEdit *>()) edit->setReadOnly(true);
    auto *label = new QLabel(caption, page);
    label->setBuddy(spin);
    sizes->addWidget(label, row, 0);
    sizes->addWidget(spin, row, 1);
    ++row;
  }
  sizes->setColumnStretch(2, 1);
  v->addLayout(sizes);
  CBEuroCapricorn = new QCheckBox("Use European Glyph for Capricorn", page);
  CBEuroCapricorn->setObjectName("CBEuroCapricorn");
  v->addWidget(CBEuroCapricorn);
  v->addStretch();
  PgCtrl->addTab(ScrollingPage(page), "&Glyphs");

  // The sizes are connected by hand and not through the binder, because a change must also resize
  // samples and is committed as dpFontSizes. The connections come after the ranges are set, so a
  // spin moved into its range by setRange calls no handler.
  connect(SEFontSize, &QSpinBox::valueChanged, this, [this](int v) { Guard([this, v] { AssignFontSize(v); }); });
  connect(SEGlyphFontSize, &QSpinBox::valueChanged, this,
          [this](int v) { Guard([this, v] { AssignPlanetFontSize(v); }); });
  connect(SEAsMcFontSize, &QSpinBox::valueChanged, this,
          [this](int v) { Guard([this, v] { AssignAngleFontSize(v); }); });
  // The box is skipped entirely while ToControls fills it. The size handlers above test the flag
  // themselves, since the samples should follow even then.
  connect(CBEuroCapricorn, &QCheckBox::toggled, this, [this] {
    if (!pushing_) CBEuroCapricornClick();
  });
}

void TFormChartDesign::BuildBoundsPage() {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName("TSBounds");
  auto *v = new QVBoxLayout(page);
  auto *draw = new QGroupBox("Drawing Limits (bounds):", page);
  auto *dv = new QVBoxLayout(draw);
  // Takes the settings field as a pointer to member and binds the box at once, so a further flag
  // needs only one more call.
  auto box = [this, draw, dv](const char *name, const char *caption, bool ChartDesignSettings::*field) {
    auto *cb = new QCheckBox(caption, draw);
    cb->setObjectName(name);
    dv->addWidget(cb);
    binder_.Bind(cb, field);
    return cb;
  };
  CBShowBoundUni = box("CBShowBoundUni", "Show limits (bounds) in uni-wheel format", &ChartDesignSettings::UnWhStyle);
  CBShowBoundBi = box("CBShowBoundBi", "Show limits (bounds) in bi-wheel format", &ChartDesignSettings::BiWhStyle);
  CBPrintBoundOnly =
      box("CBPrintBoundOnly", "Show limits in print preview and html only", &ChartDesignSettings::PrintBoundOnly);
  v->addWidget(draw);
  auto *colors = new QGroupBox("Limit (bound) Colors:", page);
  auto *cv = new QVBoxLayout(colors);
  QFrame *panel = WhitePanel(colors);
  auto *row = new QHBoxLayout(panel);
  for (int c = dcSunLim; c <= dcSaturnLim; ++c) row->addWidget(MakeSample(TDesignColor(c), panel));
  row->addStretch();
  cv->addWidget(panel);
  cv->addWidget(Note("(click planet to set color of bound / limit)", colors));
  v->addWidget(colors);
  v->addStretch();
  PgCtrl->addTab(ScrollingPage(page), "&Limits");
}

void TFormChartDesign::BuildThemesPage() {
  auto *page = new QWidget(PgCtrl);
  page->setObjectName("TSThemes");
  auto *h = new QHBoxLayout(page);
  // Describes one half of the page, so that a single loop builds both. The pointer fields hold the
  // addresses of the window's own members, which the loop fills at the end of each pass; the
  // connections below read those members and therefore have to follow the loop.
  struct TSide {
    const char *group, *groupName, *edit, *editHint, *action, *button, *list, *listHint, *remove, *removeCaption,
        *removeHint;
    TFilteredEdit **editField;
    QAction **actionField;
    QToolButton **buttonField;
    QListWidget **listField;
    QPushButton **removeField;
    bool colors;
  };
  const TSide sides[] = {
      {"Visibility Themes:", "GBVisibility", "EditVisibleTheme", "Type name of a new visibility theme",
       "actAddVisibleTheme", "bbAddVis", "LBVisibleThemes", "Select Theme to load theme options into visibility settings",
       "bbRemoveVis", "Remove Visibility Theme", "Remove selected visibility theme from the list", &EditVisibleTheme,
       &actAddVisibleTheme, &bbAddVis, &LBVisibleThemes, &bbRemoveVis, false},
      {"Color Themes:", "GBColors", "EditColorTheme", "Type name of a new color theme", "actAddColorTheme",
       "bbAddColor", "LBColorThemes", "Select Theme to load theme options into color settings", "bbRemoveColor",
       "Remove Color Theme", "Remove selected color theme from the list", &EditColorTheme, &actAddColorTheme,
       &bbAddColor, &LBColorThemes, &bbRemoveColor, true},
  };
  for (const TSide &s : sides) {
    auto *group = new QGroupBox(s.group, page);
    group->setObjectName(s.groupName);
    auto *gv = new QVBoxLayout(group);
    auto *nameCaption = new QLabel("New Theme Name:", group);
    gv->addWidget(nameCaption);
    auto *row = new QHBoxLayout;
    auto *edit = new TFilteredEdit(group);
    edit->setObjectName(s.edit);
    nameCaption->setBuddy(edit);
    edit->SetAccepted(ThemeNameKeyFilter());
    SetControlHint(edit, s.editHint);
    row->addWidget(edit, 1);
    auto *action = new QAction("Add", this);
    action->setObjectName(s.action);
    action->setToolTip("Add new theme to list");
    action->setStatusTip("Add new theme to list");
    addAction(action);
    auto *add = new QToolButton(group);
    add->setObjectName(s.button);
    // The button takes its text, tip and enabled state from the action and triggers it when
    // clicked, so enabling the action is enough to enable the button.
    add->setDefaultAction(action);
    row->addWidget(add);
    gv->addLayout(row);
    auto *list = new QListWidget(group);
    list->setObjectName(s.list);
    // Drops the trailing colon of the caption: "Color Themes:" is announced as "Color Themes".
    list->setAccessibleName(QString(s.group).chopped(1));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetControlHint(list, s.listHint);
    gv->addWidget(list, 1);
    auto *remove = new QPushButton(s.removeCaption, group);
    remove->setObjectName(s.remove);
    SetControlHint(remove, s.removeHint);
    // Stays off until a theme is selected by a click or Enter; ThemeListClick switches it on.
    remove->setEnabled(false);
    gv->addWidget(remove);
    h->addWidget(group);
    *s.editField = edit;
    *s.actionField = action;
    *s.buttonField = add;
    *s.listField = list;
    *s.removeField = remove;
  }
  PgCtrl->addTab(ScrollingPage(page), "&Themes");

  connect(actAddVisibleTheme, &QAction::triggered, this, [this] { Guard([this] { actAddVisibleThemeExecute(); }); });
  connect(actAddColorTheme, &QAction::triggered, this, [this] { Guard([this] { actAddColorThemeExecute(); }); });
  connect(EditVisibleTheme, &QLineEdit::textChanged, this, &TFormChartDesign::actAddVisibleThemeUpdate);
  connect(EditColorTheme, &QLineEdit::textChanged, this, &TFormChartDesign::actAddColorThemeUpdate);
  connect(LBVisibleThemes, &QListWidget::itemClicked, this, [this] { Guard([this] { LBVisibleThemesClick(); }); });
  connect(LBColorThemes, &QListWidget::itemClicked, this, [this] { Guard([this] { LBColorThemesClick(); }); });
  // Enter on a theme's line takes it, as its click does.
  connect(LBVisibleThemes, &QListWidget::itemActivated, this, [this] { Guard([this] { LBVisibleThemesClick(); }); });
  connect(LBColorThemes, &QListWidget::itemActivated, this, [this] { Guard([this] { LBColorThemesClick(); }); });
  connect(bbRemoveVis, &QPushButton::clicked, this, [this] { Guard([this] { bbRemoveVisClick(); }); });
  connect(bbRemoveColor, &QPushButton::clicked, this, [this] { Guard([this] { bbRemoveColorClick(); }); });
  // The edits send textChanged only for a change, so the Add actions get their first state here:
  // disabled, as both edits start empty.
  actAddVisibleThemeUpdate();
  actAddColorThemeUpdate();
}

// --- the controls and the model ----------------------------------------------------------------

void TFormChartDesign::ToControls() {
  // While this is up, the size and Capricorn handlers do not write to the draft. A spin that
  // limits a size to its range therefore cannot put the limited value back into settings_.
  pushing_ = true;
  const ChartDesignSettings &d = settings_;
  CBEuroCapricorn->setChecked(d.EuroCapricorn);
  SEFontSize->setValue(d.FontSize);
  SEAsMcFontSize->setValue(d.AsMcFontSize);
  SEGlyphFontSize->setValue(d.GlyphFontSize);
  EdtGlyphSep->setText(QString::fromStdString(d.GlyphSep));
  EdtGlyphSepInner->setText(QString::fromStdString(d.GlyphSepInner));
  EdtGlyphSepOuter->setText(QString::fromStdString(d.GlyphSepOuter));
  binder_.Put();  // the bounds, the lines and the points' visibility
  pushing_ = false;
  // The samples follow the spins whether or not a spin's value changed.
  AssignFontSize(d.FontSize);
  AssignAngleFontSize(d.AsMcFontSize);
  AssignPlanetFontSize(d.GlyphFontSize);
  ApplySampleColors();
  // A sample whose glyph code is still negative keeps its placeholder text until
  // PutGlyphFontOnSamples reaches it. Signs are counted from Aries as 1, which makes Capricorn 10.
  if (TPXChartPoint *cp = Sample[dcCapricorn]; cp->GlyphCode() >= 0)
    cp->SetGlyphCode(SignCode(10, d.EuroCapricorn));
}

void TFormChartDesign::ApplySampleColors() {
  for (int c = 0; c < dcCount; ++c) Sample[c]->SetFontColor(ToQColor(settings_.Colors[c]));
}

// The whole draft goes to the model each time, and the part only says what kind of change it was.
// The flag covers the call so that the Edited connection made in the constructor does not answer
// it.
void TFormChartDesign::Commit(TDesignPart part) {
  committing_ = true;
  model_->Commit(settings_, part);
  committing_ = false;
}

void TFormChartDesign::FollowModel() {
  // Replaces the draft as a whole, so anything in it that was not committed is lost. Once the
  // window is built, text typed into a separation edit and not yet checked is overwritten as well.
  settings_ = model_->Value();
  // Controls not made yet take the draft when they are; the view takes the sizes and the
  // Capricorn style from the model's notices, as the size spins would give them.
  if (Built()) ToControls();
}

void TFormChartDesign::RestoreOptions() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  // Only exactly 96 dots per inch counts: a screen at 120 gives false, and so does having no
  // primary screen.
  const bool screen96 = screen && screen->logicalDotsPerInch() == 96.0;
  // In both branches the window is not filled here. The model's Restored notice leads to
  // FollowModel, which takes over the draft and the controls.
  if (session_) {
    session_->RestoreDesign(screen96);
    return;
  }
  const TSettingsStore store;
  model_->Restore([&](ChartDesignSettings &d) { d.Load(store, screen96); });
}

void TFormChartDesign::SaveOptions() {
  // The separation edits are read below, so the pages must exist even if the window was never
  // shown.
  EnsureBuilt();
  // A readable separation typed but not yet left counts; an unreadable one never reaches the store.
  for (auto [edit, field] : {std::pair{EdtGlyphSep, &ChartDesignSettings::GlyphSep},
                             {EdtGlyphSepInner, &ChartDesignSettings::GlyphSepInner},
                             {EdtGlyphSepOuter, &ChartDesignSettings::GlyphSepOuter}}) {
    // Stores the text as typed, not a number made from it. When the text is refused the field
    // keeps its last accepted value, so the edit and the draft may differ afterwards.
    if (IsGlyphSeparation(Utf8(edit->text()))) settings_.*field = Utf8(edit->text());
  }
  // Must come before either way of saving, since both write what the model holds and not this
  // window's draft.
  Commit(dpValues);
  // The view takes the Capricorn style and the colours from the notice.
  if (session_) {
    session_->SaveDesign();
    return;
  }
  model_->Save([](const ChartDesignSettings &d) {
    TSettingsStore store;
    d.Save(store);
  });
}

void TFormChartDesign::TellFontSizes() { Commit(dpFontSizes); }

// Serves the spin and ToControls alike. During a fill the sign samples and the notice follow, but
// the draft is left as it is.
void TFormChartDesign::AssignFontSize(int value) {
  EnsureBuilt();
  if (!pushing_) settings_.FontSize = value;
  for (int c = dcAries; c <= dcPisces; ++c) Sample[c]->setFont(GlyphCanvasFont(value));
  TellFontSizes();
}

void TFormChartDesign::AssignPlanetFontSize(int value) {
  EnsureBuilt();
  if (!pushing_) settings_.GlyphFontSize = value;
  // Covers the colors below the limits, leaving out the signs and the two angles, which have size
  // spins of their own. The limit samples keep their fixed size.
  for (int c = 0; c < dcSunLim; ++c)
    if (c != dcAsc && c != dcMc && (c < dcAries || c > dcPisces)) Sample[c]->setFont(GlyphCanvasFont(value));
  TellFontSizes();
}

void TFormChartDesign::AssignAngleFontSize(int value) {
  EnsureBuilt();
  if (!pushing_) settings_.AsMcFontSize = value;
  for (TDesignColor c : {dcAsc, dcMc}) Sample[c]->setFont(GlyphCanvasFont(value));
  TellFontSizes();
}

// Handled apart from the binder because the Capricorn sample must change its glyph too. The draft
// is read from the check box, so a caller has to set the box first.
void TFormChartDesign::CBEuroCapricornClick() {
  EnsureBuilt();
  settings_.EuroCapricorn = CBEuroCapricorn->isChecked();
  Commit(dpValues);
  Sample[dcCapricorn]->SetGlyphCode(SignCode(10, settings_.EuroCapricorn));
}

// Made at the first request with the window as its parent, which then owns it; later calls return
// the same dialog.
QColorDialog *TFormChartDesign::ColorDialog() {
  if (!ColorDialog1) {
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");
    // The full dialog, with its own colour field, whatever the platform offers.
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog, true);
  }
  return ColorDialog1;
}

void TFormChartDesign::AssignColor(TPXChartPoint *sender) {
  EnsureBuilt();
  const int c = SampleIndex(*this, sender);
  // A widget that is not one of the samples has no color in the draft, so nothing is opened for
  // it.
  if (c < 0) return;
  // Hiding and showing run FormHide and FormShow: the bounds and the page are stored and read
  // back, and the Remove buttons go off. By then firstShow_ is normally false, so the options are
  // not reloaded and the uncommitted look of the draft survives the dialog.
  hide();
  QColorDialog *dialog = ColorDialog();
  dialog->setCurrentColor(sender->FontColor());
  if (dialog->exec() == QDialog::Accepted) {
    settings_.Colors[c] = FromQColor(dialog->selectedColor());
    Commit(dpValues);
    sender->SetFontColor(ToQColor(settings_.Colors[c]));
  }
  show();
}

// --- separations -------------------------------------------------------------------------------

bool TFormChartDesign::CheckGlyphSeparation(TFilteredEdit *edit) {
  // Any edit other than the first two is taken for the outer separation, so only the three
  // separation edits may be passed. True is returned only when the typed text was accepted into
  // the draft.
  std::string ChartDesignSettings::*field = edit == EdtGlyphSep        ? &ChartDesignSettings::GlyphSep
                                            : edit == EdtGlyphSepInner ? &ChartDesignSettings::GlyphSepInner
                                                                       : &ChartDesignSettings::GlyphSepOuter;
  const char *deflt = edit == EdtGlyphSep        ? ChartDesignSettings::DefaultGlyphSep
                      : edit == EdtGlyphSepInner ? ChartDesignSettings::DefaultGlyphSepInner
                                                 : ChartDesignSettings::DefaultGlyphSepOuter;
  const std::string text = Utf8(edit->text());
  // The focus goes back once the leaving has finished.
  auto refocus = [edit] { QTimer::singleShot(0, edit, [edit] { edit->setFocus(); }); };
  // The edit stays empty and the draft keeps its former value, so a later refill brings that value
  // back.
  if (text.empty()) {
    MessageHook::ShowError(this, EmptySeparationMessage);
    refocus();
    return false;
  }
  double value = 0;
  if (!TryStrToFloat(text, value)) {
    // Not a number with "." as its decimal separator ("2,5", "1.2.3"): nothing is set, and the
    // value in force goes back into the edit.
    MessageHook::ShowError(this, QString::fromStdString(FloatConvertMessage(text)));
    edit->setText(QString::fromStdString(settings_.*field));
    refocus();
    return false;
  }
  // Both limits themselves are accepted. A value beyond them is replaced by the default in the
  // edit, the draft and the model. Unlike the two cases above, the focus may move on, but the
  // result is still false, so Enter does not save and close over the replaced value.
  if (value > MaxGlyphSeparation || value < MinGlyphSeparation) {
    edit->setText(deflt);
    settings_.*field = deflt;
    Commit(dpValues);
    MessageHook::ShowInformation(this, SeparationRangeMessage);
    return false;
  }
  // The chart view's separators read the model at their next preparation.
  settings_.*field = text;
  Commit(dpValues);
  return true;
}

// --- buttons -----------------------------------------------------------------------------------

ChartViewState *TFormChartDesign::View() const { return session_ ? &session_->ViewState() : nullptr; }

// Without a session there is no view, and the call does nothing.
void TFormChartDesign::RedrawChartView() {
  if (ChartViewState *view = View()) view->Redraw();
}

void TFormChartDesign::BtnSaveClick() {
  EnsureBuilt();
  // Saving commits the draft to the model first, so the redraw that follows finds the new values
  // there.
  SaveOptions();
  RedrawChartView();
  // Closing hides the window, and FormHide then stores its bounds and its page.
  close();
}

void TFormChartDesign::BtnApplyClick() {
  EnsureBuilt();
  SaveOptions();
  RedrawChartView();
}

void TFormChartDesign::BtnCancelClick() {
  EnsureBuilt();
  // Edits reach the model as they are made, so closing alone would leave them in force. Reading
  // the stored options back undoes what was changed since the last Save or Apply.
  RestoreOptions();
  close();
}

// --- themes ------------------------------------------------------------------------------------

namespace {
// Joins the themes' section and the name with one backslash, so a theme called Dark is the
// subsection Dark of that section.
std::string ThemeKey(const char *themes, const QString &name) { return std::string(themes) + "\\" + Utf8(name); }
}  // namespace

void TFormChartDesign::SaveVisibilityOptions(const QString &name) {
  EnsureBuilt();
  TSettingsStore store;
  TSettingsBatch batch(store);
  // Takes the flags of both wheels from the draft, whether or not they have been saved as the
  // options in force.
  const std::string key = ThemeKey(VisibilityThemes, name);
  for (bool outer : {false, true})
    for (int p = 0; p < vpCount; ++p)
      store.WriteBool(key, ChartDesignSettings::VisibleValueName(TVisiblePoint(p), outer),
                      (outer ? settings_.Visible2 : settings_.Visible)[p]);
  batch.Commit();
}

void TFormChartDesign::RestoreVisibilityOptions(const QString &name) {
  EnsureBuilt();
  const TSettingsStore store;
  const std::string key = ThemeKey(VisibilityThemes, name);
  // A fresh settings object supplies the defaults. A value the theme lacks therefore falls back to
  // the default and not to what happens to be on the screen, so loading a theme gives the same
  // result whatever was set before.
  const ChartDesignSettings d;
  for (bool outer : {false, true})
    for (int p = 0; p < vpCount; ++p) {
      bool &v = (outer ? settings_.Visible2 : settings_.Visible)[p];
      const bool deflt = (outer ? d.Visible2 : d.Visible)[p];
      int stored = 0;
      // A stored integer other than 0 means visible, so "1" and "2" both do; text that does not
      // convert takes the default.
      v = TryStrToInt(store.ReadString(key, ChartDesignSettings::VisibleValueName(TVisiblePoint(p), outer), ""), stored)
              ? stored != 0
              : deflt;
    }
  Commit(dpValues);
  // Refills all the controls and not only the visibility boxes: a separation typed but not yet
  // checked goes back to the value in the draft.
  ToControls();
}

void TFormChartDesign::SaveColorOptions(const QString &name) {
  TSettingsStore store;
  TSettingsBatch batch(store);
  const std::string key = ThemeKey(ColorThemes, name);
  // Covers the first ThemeColorCount colors only; design colors after them are no part of a theme,
  // and loading one leaves them alone.
  for (int c = 0; c < ThemeColorCount; ++c)
    store.WriteString(key, ChartDesignSettings::ColorValueName(TDesignColor(c)), ColorToSettingsText(settings_.Colors[c]));
  batch.Commit();
}

void TFormChartDesign::RestoreColorOptions(const QString &name) {
  EnsureBuilt();
  const TSettingsStore store;
  const std::string key = ThemeKey(ColorThemes, name);
  for (int c = 0; c < ThemeColorCount; ++c) {
    // The default is assigned again when the text cannot be read, so the result does not depend on
    // what the failed conversion left in the variable.
    TColor color = ChartDesignSettings::DefaultColors[c];
    if (!SettingsTextToColor(store.ReadString(key, ChartDesignSettings::ColorValueName(TDesignColor(c)), ""), color))
      color = ChartDesignSettings::DefaultColors[c];
    settings_.Colors[c] = color;
  }
  Commit(dpValues);
  // Colors are shown by the samples alone, so the other controls need no refill, unlike after a
  // visibility theme.
  ApplySampleColors();
}

// Fills both lists anew from the store. FormShow calls it for the first show only; afterwards
// AddTheme and DeleteTheme change the list and the store together.
void TFormChartDesign::LoadThemeLists() {
  const TSettingsStore store;
  for (auto [list, themes] : {std::pair{LBVisibleThemes, VisibilityThemes}, {LBColorThemes, ColorThemes}}) {
    list->clear();
    QStringList names;
    for (const std::string &key : store.ReadSubSections(themes)) {
      // Keys that differ only in case are one theme to the store: a file written elsewhere may
      // hold both, and only the first is listed, the one that loading and removing reach.
      const QString name = QString::fromStdString(key);
      if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    }
    list->addItems(names);
  }
}

void TFormChartDesign::AddTheme(QLineEdit *edit, QListWidget *list, bool colors) {
  // The store matches keys without regard to case: "dark" beside "Dark" would be one key, so
  // names are unique in that sense, and blanks around a name do not make it another.
  const QString name = edit->text().trimmed();
  // An empty name is treated as taken, so one message serves both cases. With "Dark" in the list,
  // typing "  dark " is trimmed to "dark", compares equal and is refused.
  bool taken = name.isEmpty();
  for (int i = 0; i < list->count() && !taken; ++i)
    taken = list->item(i)->text().trimmed().compare(name, Qt::CaseInsensitive) == 0;
  if (taken) {
    MessageHook::ShowError(this, UniqueThemeMessage);
    return;
  }
  // The theme is stored before it is listed: if writing throws, the list does not gain a theme
  // that was not saved.
  if (colors) SaveColorOptions(name);
  else SaveVisibilityOptions(name);
  list->addItem(name);
}

void TFormChartDesign::actAddVisibleThemeExecute() {
  EnsureBuilt();
  AddTheme(EditVisibleTheme, LBVisibleThemes, false);
}
void TFormChartDesign::actAddColorThemeExecute() {
  EnsureBuilt();
  AddTheme(EditColorTheme, LBColorThemes, true);
}
void TFormChartDesign::actAddVisibleThemeUpdate() {
  EnsureBuilt();
  // Looks at the raw text, so a name of blanks enables Add; AddTheme then trims it to nothing and
  // refuses it.
  actAddVisibleTheme->setEnabled(!EditVisibleTheme->text().isEmpty());
}
void TFormChartDesign::actAddColorThemeUpdate() {
  EnsureBuilt();
  actAddColorTheme->setEnabled(!EditColorTheme->text().isEmpty());
}

void TFormChartDesign::ThemeListClick(QListWidget *list, QPushButton *remove, bool colors) {
  const QList<QListWidgetItem *> selected = list->selectedItems();
  // A click can also leave nothing selected, for instance when it takes the selection away. No
  // theme is loaded then, and Remove goes off.
  if (!selected.isEmpty()) {
    // Loading overwrites the matching part of the draft at once and commits it; Cancel is the way
    // back to the stored options.
    if (colors) RestoreColorOptions(selected.first()->text());
    else RestoreVisibilityOptions(selected.first()->text());
  }
  remove->setEnabled(!selected.isEmpty());
}

void TFormChartDesign::LBVisibleThemesClick() {
  EnsureBuilt();
  ThemeListClick(LBVisibleThemes, bbRemoveVis, false);
}
void TFormChartDesign::LBColorThemesClick() {
  EnsureBuilt();
  ThemeListClick(LBColorThemes, bbRemoveColor, true);
}

void TFormChartDesign::DeleteTheme(QListWidget *list, QPushButton *remove, const char *themes) {
  const auto answer =
      MessageHook::Ask(this, DeleteThemeQuestion, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Read after the question has been answered, so the theme removed is the one selected at that
  // moment.
  const QList<QListWidgetItem *> selected = list->selectedItems();
  if (answer == QMessageBox::Yes && !selected.isEmpty()) {
    TSettingsStore store;
    // The name is needed for the key, so the section is erased before the item is deleted.
    // Deleting a QListWidgetItem also takes it out of its list. The draft is not touched: values
    // loaded from the theme stay in force.
    store.EraseSection(ThemeKey(themes, selected.first()->text()));
    delete selected.first();
  }
  // Goes off after every answer, No and Cancel included, so another removal first needs a theme to
  // be chosen again.
  remove->setEnabled(false);
}

void TFormChartDesign::bbRemoveVisClick() {
  EnsureBuilt();
  DeleteTheme(LBVisibleThemes, bbRemoveVis, VisibilityThemes);
}
void TFormChartDesign::bbRemoveColorClick() {
  EnsureBuilt();
  DeleteTheme(LBColorThemes, bbRemoveColor, ColorThemes);
}

// --- the window --------------------------------------------------------------------------------

void TFormChartDesign::ShowHintInStatusBar(const QString &hint) {
  EnsureBuilt();
  SBChartDesign->showMessage(" " + hint);
}

void TFormChartDesign::SaveFormBounds() {
  TSettingsStore store;
  TSettingsBatch batch(store);
  WriteStoredBounds(store, kForms, "fChtDes", WindowFrame(this));
  store.WriteInteger(kDesigner, "PgIndex", PgCtrl->currentIndex());
  batch.Commit();
}

void TFormChartDesign::RestoreFormBounds() {
  const TSettingsStore store;
  // The tab now shown is the fallback, so a store without the value changes nothing.
  const int page = ReadStoredInt(store, kDesigner, "PgIndex", PgCtrl->currentIndex());
  // A hand-edited store may hold any number: the window stays on the screen, at a size it can show.
  SetWindowFrame(this, StoredOrFirstBounds(this, store, kForms, "fChtDes", WindowFrame(this).size()));
  // The window has six tabs, so 0 to 5 are taken; a stored -1 or 6 is ignored and the present tab
  // stays.
  if (page >= 0 && page < PgCtrl->count()) PgCtrl->setCurrentIndex(page);
}

void TFormChartDesign::FormShow() {
  RestoreFormBounds();
  // Bounds are read at every show, but options and themes only at the first. Reloading the options
  // later would throw away a draft in progress, as when the window comes back from the color
  // dialog.
  if (firstShow_) {
    RestoreOptions();
    LoadThemeLists();
  }
  // Cleared only after the loading: if that throws, the next show tries it again.
  firstShow_ = false;
  FocusFirstField(this);
}

void TFormChartDesign::FormHide() {
  SaveFormBounds();
  // The Remove buttons start disabled at the next show, even if a theme is still selected in its
  // list.
  bbRemoveVis->setEnabled(false);
  bbRemoveColor->setEnabled(false);
}

void TFormChartDesign::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, as when a minimized window is restored. They
  // must not move the window back to its stored bounds or shift the focus.
  if (!event->spontaneous()) Guard([this] { FormShow(); });
}

void TFormChartDesign::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // Minimizing is likewise no hiding, so it neither stores bounds nor disables the Remove buttons.
  if (!event->spontaneous()) Guard([this] { FormHide(); });
}

bool TFormChartDesign::event(QEvent *event) {
  // Tips go to the window's own status bar, which exists only after the build; until then the
  // event takes the ordinary way.
  if (event->type() == QEvent::StatusTip && Built()) {
    ShowHintInStatusBar(static_cast<QStatusTipEvent *>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}

bool TFormChartDesign::eventFilter(QObject *watched, QEvent *event) {
  // Space counts only without a modifier, so combinations such as Ctrl+Space pass through.
  const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space &&
                     static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier;
  if (space || (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)) {
    // The filter also watches the separation edits. For those the cast gives null, so a click or a
    // Space typed there goes on to the edit.
    if (auto *cp = qobject_cast<TPXChartPoint *>(watched); cp && SampleIndex(*this, cp) >= 0) {
      Guard([this, cp] { AssignColor(cp); });
      return true;
    }
  }
  // A refusal opens a message that takes the focus itself; the flag keeps that from starting a
  // second check inside the first. The event is not consumed, so the edit still handles losing the
  // focus.
  if (event->type() == QEvent::FocusOut && !checking_) {
    auto *edit = qobject_cast<TFilteredEdit *>(watched);
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Leaving the edit for another control; the window losing the focus is no leaving.
    if (edit && (edit == EdtGlyphSep || edit == EdtGlyphSepInner || edit == EdtGlyphSepOuter) &&
        reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      checking_ = true;
      Guard([this, edit] { CheckGlyphSeparation(edit); });
      checking_ = false;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFormChartDesign::keyPressEvent(QKeyEvent *event) {
  // Enter on the number pad carries the keypad modifier, which is masked out here; with Shift,
  // Ctrl or Alt the key is not taken as a plain Enter.
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Other keys, Escape among them, go to the base class, as does everything before the pages
  // exist.
  if (!enter || !Built()) {
    TBuiltOnDemand::keyPressEvent(event);
    return;
  }
  event->accept();
  QWidget *focus = focusWidget();
  // A button with the focus presses itself; a theme's name adds the theme; a list's Enter is
  // its own.
  if (auto *button = qobject_cast<QAbstractButton *>(focus); button && !button->isCheckable()) {
    // A disabled button uses up the key, so Enter on it does not fall through to Save. Check boxes
    // are checkable and are not caught here: Enter on one of them saves.
    if (button->isEnabled()) button->click();
    return;
  }
  if (focus == EditVisibleTheme || focus == EditColorTheme) {
    QAction *add = focus == EditVisibleTheme ? actAddVisibleTheme : actAddColorTheme;
    // With an empty name the action is disabled and Enter does nothing; it does not save the
    // window instead.
    if (add->isEnabled()) add->trigger();
    return;
  }
  if (qobject_cast<QAbstractItemView *>(focus)) return;
  // A separation being typed is checked as leaving it would check it; one refused keeps the
  // window open on it.
  if (auto *edit = qobject_cast<TFilteredEdit *>(focus);
      edit && (edit == EdtGlyphSep || edit == EdtGlyphSepInner || edit == EdtGlyphSepOuter)) {
    // Starts as false so that an exception caught by Guard counts as a refusal and the window
    // stays open.
    bool ok = false;
    // Keeps the focus change caused by the check's own message from making eventFilter check the
    // same edit again.
    checking_ = true;
    Guard([&] { ok = CheckGlyphSeparation(edit); });
    checking_ = false;
    if (!ok) return;
  }
  // Goes through the button so that Enter takes the same guarded path as a click on Save.
  BtnSave->click();
}
