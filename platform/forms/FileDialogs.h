#pragma once
// The dialogs of the rich-text windows: a file to open, a file to save to (asking before one is
// created), and the printer. An empty name or false is a cancel.
#include <QString>

class QPrinter;
class QWidget;

QString AskOpenFileName(QWidget *parent, const QString &filter);
QString AskSaveFileName(QWidget *parent, const QString &filter, const QString &proposed = QString());
bool AskPrinter(QWidget *parent, QPrinter &printer);
