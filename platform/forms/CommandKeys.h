#pragma once
// The keys of a window's commands, for windows whose commands stand on tool bars with no menu to
// reach them by: Alt with a letter of the caption, and the desktop's own key for the kind of
// command (Save As, Print, Help, Close ...) where it has one. Tool bars show images: the keys are
// named in the tooltips.
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QObject;
class QWidget;

// A command: an action, or a button that is no action's; standard is the desktop's key for it.
struct TCommandKey {
  QObject *Command = nullptr;
  QKeySequence::StandardKey Standard = QKeySequence::UnknownKey;
};

// Gives the commands, in the order the window lists them, Alt and a letter: first each its
// caption's "&" letter where no command before it has that letter, then each of the others the
// first letter of its caption that none has yet (a caption without a free letter takes the
// first free letter of the alphabet). Letters in taken (the window's menu titles) are no
// command's. The standard key joins the letter; every key is named in the command's tooltip.
void GiveCommandKeys(const QList<TCommandKey> &commands, const QString &taken = {});

// The desktop's key for a command that a menu reaches by its letters, after its own key (kept
// first, where the window's own text gives it one); the keys named in its tooltip.
void AddStandardKey(QAction *action, QKeySequence::StandardKey standard);

// Names the command's keys after its tooltip, "Save As (Alt+A, Ctrl+Shift+S)"; once, however
// often it is called.
void ShowKeysInToolTip(QObject *command);
// The keys of every action of the window that has any, in their tooltips.
void ShowKeysInToolTips(QWidget *window);

// The tool buttons of the tool bars within owner take the focus from Tab, so that a command shown
// only by its image is reached by the keyboard too, and pressed by Space.
void LetToolButtonsTakeFocus(QWidget *owner);
