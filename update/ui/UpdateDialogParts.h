#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class CHyperLink;
class QDialog;
class QHBoxLayout;
class QLabel;
class QWidget;

// Pieces the update dialogs share.

// A link to a page of the update site; it opens only http and https pages (the address may come from
// the downloaded manifest) and is disabled for any other.
CHyperLink *MakeUpdateLink(const QString &text, const QString &url, int id, QWidget *parent);

// The row of buttons: each (caption, done code) ends the dialog with its code; the first is the
// default. A "&Help" button follows.
QHBoxLayout *MakeUpdateButtons(QDialog *dialog, std::initializer_list<std::pair<QString, int>> buttons);

// A plain-text label with a control id; bold in the dialog's bold font when asked.
QLabel *MakeUpdateLabel(const QString &text, int id, QWidget *parent, bool bold = false);
