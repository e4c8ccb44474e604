/*
 * Offers the rows of ZonePickerTable in a list and keeps the hours and zone text of the selected
 * one. Selecting a row computes both at once and enables OK; OK hands them to the target, if there
 * is one, and then closes the dialog. The target therefore receives the zone before it hears that
 * the picker has closed, while Cancel brings only the closing notice.
 */
#include "shell/forms/TimeZoneF.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/ZonePickerTable.h"
#include "platform/forms/DialogKeys.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// The rows' texts line their columns up with blanks, which only a fixed-width face would keep
// straight: the abbreviation, the name and the offset are drawn in real columns instead.
class TZoneColumnsDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QString text = o.text;
    // With the text removed the style draws just the row's background, selection and focus; the
    // three columns are then drawn on top.
    o.text.clear();
    o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    const QStringList parts = Columns(text);
    const QRect r = o.rect.adjusted(4, 0, -6, 0);
    // The name column starts at the width of this sample text in the row's own font, so it moves
    // with the font size.
    const int abbreviation = o.fontMetrics.horizontalAdvance(QStringLiteral("NZST  W"));
    painter->save();
    painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, parts[0]);
    painter->drawText(r.adjusted(abbreviation, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, parts[1]);
    painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter, parts[2]);
    painter->restore();
  }
  // Abbreviation, name and offset of a row text.
  static QStringList Columns(const QString &text) {
    // Runs of blanks become one, then the first and last blank part the columns: "EST  Eastern
    // Standard  5:00" gives "EST", "Eastern Standard" and "5:00". With fewer than two blanks the
    // whole text goes into the first column. The result has three parts in either case, which
    // paint() relies on when it indexes them.
    const QString t = text.simplified();
    const int first = t.indexOf(' '), last = t.lastIndexOf(' ');
    if (first < 0 || last <= first) return {t, QString(), QString()};
    return {t.left(first), t.mid(first + 1, last - first - 1), t.mid(last + 1)};
  }
};
}  // namespace

TFormTimeZone::TFormTimeZone(QWidget *parent) : QDialog(parent) {
  setObjectName("FormTimeZone");
  setWindowTitle("FormTimeZone");
  // The dialog deletes itself on closing, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto *label = new QLabel("Time Zones:", this);
  LBTimeZone = new QListWidget(this);
  LBTimeZone->setObjectName("LBTimeZone");
  LBTimeZone->setSelectionMode(QAbstractItemView::SingleSelection);
  // List row and table index are the same number, which LBTimeZoneClick depends on; sorting the
  // list would break that.
  for (const auto &row : ZonePickerTable) LBTimeZone->addItem(QString::fromUtf8(row.ListText));
  // A view does not own its delegate; the list as parent is what deletes it.
  LBTimeZone->setItemDelegate(new TZoneColumnsDelegate(LBTimeZone));
  LBTimeZone->setMinimumSize(360, 260);
  label->setBuddy(LBTimeZone);

  BtnOK = new QPushButton("&OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setEnabled(false);
  BtnCancel = new QPushButton("&Cancel", this);
  BtnCancel->setObjectName("BtnCancel");

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(LBTimeZone);
  layout->addLayout(buttons);

  // A click that changes the selection reaches the handler twice, harmlessly, as it only sets the
  // same values again.
  connect(LBTimeZone, &QListWidget::itemClicked, this, [this] { LBTimeZoneClick(); });
  // A row counts once it is selected: the list taking the focus makes a row current without choosing it.
  connect(LBTimeZone, &QListWidget::itemSelectionChanged, this, [this] { LBTimeZoneClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetDialogButtons(this, BtnOK, BtnCancel);
  // Every way of closing ends here: OK, Cancel, the close box and Escape.
  connect(this, &QDialog::finished, this, [this] {
    if (target_) target_->ZonePickerClosed();
  });
}

TFormTimeZone::~TFormTimeZone() = default;

void TFormTimeZone::LBTimeZoneClick() {
  const QList<QListWidgetItem *> selected = LBTimeZone->selectedItems();
  if (selected.isEmpty()) return;
  const int row = LBTimeZone->row(selected.first());
  if (row < 0 || row >= ZonePickerRowCount) return;
  BtnOK->setEnabled(true);
  // Uses the longitude as it is now, so SetSecondsLongitude must come before the selection; a
  // later change does not recompute the hours.
  hours_ = ZonePickerHours(row, secondsLongitude_);
  zoneText_ = QString::fromUtf8(ZonePickerTable[row].ZoneText);
}

void TFormTimeZone::ApplyZone() {
  // Before any row is selected this would hand over 0 hours and an empty text.
  if (target_) target_->ApplyPickedZone(hours_, zoneText_);
}

void TFormTimeZone::BtnOKClick() {
  // Ctrl+click can deselect the row while OK stays enabled and the old values remain, so the
  // selection is checked again.
  if (LBTimeZone->selectedItems().isEmpty()) return;
  ApplyZone();
  accept();
}
