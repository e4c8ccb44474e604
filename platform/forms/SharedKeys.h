#pragma once
// Keys of one window's actions that work from every window of the program.
#include <QList>

class QAction;
class QObject;

// A key of these actions pressed in any other window, where no shortcut of that window takes
// it, runs the action as its own window would (an action that is disabled does nothing), unless
// a modal dialog is in front. The actions' own window keeps answering the keys by its shortcuts.
// The keys are shared for as long as owner lives.
void ShareActionKeys(QObject *owner, const QList<QAction *> &actions);
