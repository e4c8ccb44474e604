/*
 * Gives a window's commands Alt+letter shortcuts, adds standard keys and names the keys in the
 * tooltips. GiveCommandKeys settles every letter before it changes a shortcut, then writes through
 * SetKeys, which drops duplicates and refreshes the tooltip. Two dynamic properties on the command
 * hold its tooltip without and with the keys, so the refresh can be repeated.
 */
#include "platform/forms/CommandKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kBaseTip = "horionBaseToolTip";
constexpr const char *kShownTip = "horionKeysToolTip";

QString Caption(const QObject *command) {
  if (const auto *a = qobject_cast<const QAction *>(command)) return a->text();
  if (const auto *b = qobject_cast<const QAbstractButton *>(command)) return b->text();
  return {};
}

// The letter after the caption's "&" ("&&" is an ampersand of the text), upper case; none: 0.
QChar AccessLetter(const QString &caption) {
  // The first single "&" decides: "Save && &Close" skips the pair and gives C, while an "&" before
  // a blank gives none.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].isLetterOrNumber() ? caption[i + 1].toUpper() : QChar();
  }
  return {};
}

// ASCII only, since AltKey counts from Qt::Key_A or Qt::Key_0: C is Key_A + 2. Other letters have
// no such offset.
bool IsKeyLetter(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

QKeySequence AltKey(QChar letter) {
  const int key = letter.isDigit() ? Qt::Key_0 + (letter.unicode() - '0') : Qt::Key_A + (letter.unicode() - 'A');
  return QKeySequence(Qt::ALT | Qt::Key(key));
}

QList<QKeySequence> KeysOf(const QObject *command) {
  if (const auto *a = qobject_cast<const QAction *>(command)) return a->shortcuts();
  if (const auto *b = qobject_cast<const QAbstractButton *>(command))
    return b->shortcut().isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{b->shortcut()};
  return {};
}

void SetKeys(QObject *command, QList<QKeySequence> keys) {
  QList<QKeySequence> unique;
  for (const QKeySequence &k : keys)
    if (!k.isEmpty() && !unique.contains(k)) unique << k;
  if (auto *a = qobject_cast<QAction *>(command)) {
    a->setShortcuts(unique);
  } else if (auto *b = qobject_cast<QAbstractButton *>(command)) {
    // A button answers one key.
    b->setShortcut(unique.isEmpty() ? QKeySequence() : unique.first());
  }
  ShowKeysInToolTip(command);
}

QString ToolTipOf(const QObject *command) {
  if (const auto *a = qobject_cast<const QAction *>(command)) return a->toolTip();
  if (const auto *w = qobject_cast<const QWidget *>(command)) return w->toolTip();
  return {};
}

void SetToolTipOf(QObject *command, const QString &tip) {
  if (auto *a = qobject_cast<QAction *>(command)) a->setToolTip(tip);
  else if (auto *w = qobject_cast<QWidget *>(command)) w->setToolTip(tip);
}

}  // namespace

void GiveCommandKeys(const QList<TCommandKey> &commands, const QString &taken) {
  QString used;
  for (QChar c : taken.toUpper())
    if (IsKeyLetter(c)) used += c;
  // A null QChar means no letter yet; the later passes test for it.
  QList<QChar> letter(commands.size());
  // The "&" letters first, in the window's order: a later command never loses its own letter to
  // an earlier one that has none.
  for (qsizetype i = 0; i < commands.size(); ++i) {
    const QChar own = AccessLetter(Caption(commands[i].Command));
    if (IsKeyLetter(own) && !used.contains(own)) {
      letter[i] = own;
      used += own;
    }
  }
  // Commands without a letter, or whose marked one was used, take the first free character of
  // their caption: "Copy" with C and O used gets P. Failing that, the first free of A to Z, else
  // no Alt key.
  for (qsizetype i = 0; i < commands.size(); ++i) {
    if (!letter[i].isNull()) continue;
    for (QChar c : Caption(commands[i].Command).toUpper())
      if (IsKeyLetter(c) && !used.contains(c)) {
        letter[i] = c;
        break;
      }
    for (char c = 'A'; letter[i].isNull() && c <= 'Z'; ++c)
      if (!used.contains(QChar(c))) letter[i] = QChar(c);
    if (!letter[i].isNull()) used += letter[i];
  }
  for (qsizetype i = 0; i < commands.size(); ++i) {
    // Existing keys stay in front, so a button, which keeps just the first, gets the Alt key only
    // if it had none.
    QList<QKeySequence> keys = KeysOf(commands[i].Command);
    if (!letter[i].isNull()) keys << AltKey(letter[i]);
    if (commands[i].Standard != QKeySequence::UnknownKey) keys << QKeySequence::keyBindings(commands[i].Standard);
    SetKeys(commands[i].Command, keys);
  }
}

void AddStandardKey(QAction *action, QKeySequence::StandardKey standard) {
  if (!action) return;
  SetKeys(action, action->shortcuts() + QKeySequence::keyBindings(standard));
}

void ShowKeysInToolTip(QObject *command) {
  if (!command) return;
  // With Ctrl+S, "Save" becomes "Save (Ctrl+S)"; the next call recognises that text and starts
  // from "Save" again, so the keys are not appended twice.
  const QString now = ToolTipOf(command);
  // A tooltip given since the keys were named is the new text to name them after.
  const QString base = now == command->property(kShownTip).toString() ? command->property(kBaseTip).toString() : now;
  QStringList names;
  for (const QKeySequence &k : KeysOf(command)) names << k.toString(QKeySequence::NativeText);
  const QString tip = names.isEmpty() ? base : base + " (" + names.join(", ") + ")";
  command->setProperty(kBaseTip, base);
  command->setProperty(kShownTip, tip);
  SetToolTipOf(command, tip);
}

void ShowKeysInToolTips(QWidget *window) {
  for (QAction *a : window->findChildren<QAction *>())
    if (!a->shortcuts().isEmpty()) ShowKeysInToolTip(a);
}

// Call this once the bars are filled, as it reaches only buttons that exist now. With TabFocus a
// click does not take the focus from the control in use.
void LetToolButtonsTakeFocus(QWidget *owner) {
  for (QToolBar *bar : owner->findChildren<QToolBar *>())
    for (QAction *a : bar->actions())
      if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a))) b->setFocusPolicy(Qt::TabFocus);
}
