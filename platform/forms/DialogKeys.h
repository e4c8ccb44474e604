#pragma once
// Enter and Escape in the program's dialogs, and where their keyboard starts.
#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QPushButton;
class QWidget;

// Enter presses the dialog's main button wherever the focus is (a button with the focus presses
// itself), Escape its cancel button, which runs what that button runs, not only a closing.
void SetDialogButtons(QWidget *dialog, QPushButton *main, QPushButton *cancel = nullptr);

// Puts the focus on the window's first field (the first control that takes the focus from Tab,
// on the page shown, that is no button or tab), or on the checked choice of a group of choices;
// on the main button where the window has no field. Called as the window shows, so that it opens
// there, not where the focus was when it was last closed.
void FocusFirstField(QWidget *window);

// A tool window that holds no document of the user's: Escape that no control of it takes (a
// list, a field, an open drop-down keep theirs) closes it, and so does the desktop's Close key
// (Ctrl+W) where no command of the window has that key already.
void CloseByKeys(QWidget *window);

// Enter (or Return) on a list runs what its double click runs, on the current row; the key goes
// no further, so a dialog's main button does not take it as well.
void OnEnterKey(QAbstractItemView *list, std::function<void()> run);

// Tab goes through these controls one after the other, in the order they are read on the screen
// where the order they were made in differs; the rest of the chain follows the last.
void SetTabChain(std::initializer_list<QWidget *> controls);
