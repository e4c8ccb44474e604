/*
 * Collects the driver's messages in a read-only memo. Attach hands the driver a callback, which
 * turns each line into a QString and passes it to AddNote.
 */
#include "core/forms/SENotesF.h"

#include <QPointer>

#include "platform/forms/FormUtils.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/SwissEph.h"

TFormSENotes::TFormSENotes(QWidget *parent) : QDialog(parent) {
  setObjectName("FormSwissEph");
  setWindowTitle("Swiss Ephemeris Notifications");
  setModal(false);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("SENotes");
  memo_->setAccessibleName("Swiss Ephemeris notes");
  memo_->setReadOnly(true);
  // Beyond this many blocks the memo drops its oldest lines, so a long run of notes cannot grow it
  // without limit.
  memo_->setMaximumBlockCount(static_cast<int>(TFormSwissEph::MaxNotes));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);
  resize(436, 392);
}

void TFormSENotes::Attach(TFormSwissEph &driver) {
  // The driver outlives the window: a note after the window is gone is dropped.
  driver.SetOnNote([notes = QPointer<TFormSENotes>(this)](const std::string &line, bool showWindow) {
    if (notes) notes->AddNote(QString::fromStdString(line), showWindow);
  });
}

void TFormSENotes::AddNote(const QString &line, bool showWindow) {
  memo_->appendPlainText(line);
  // The line is stored either way. A window already visible is not placed again, so it stays where
  // the user moved it.
  if (showWindow && !isVisible()) {
    if (QWidget *owner = parentWidget()) CenterOn(this, owner);
    else KeepOnScreen(this);
    show();
  }
}
