#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <map>

class CImageList;
class QComboBox;
class QAbstractButton;
class QWidget;
class QTabWidget;

// Small helpers that several windows share.

// Image alignments of SetButtonImageList.
constexpr int BUTTON_IMAGELIST_ALIGN_LEFT = 0;
constexpr int BUTTON_IMAGELIST_ALIGN_RIGHT = 1;
constexpr int BUTTON_IMAGELIST_ALIGN_TOP = 2;
constexpr int BUTTON_IMAGELIST_ALIGN_BOTTOM = 3;
constexpr int BUTTON_IMAGELIST_ALIGN_CENTER = 4;

// Gives a push button the first image of list (left, right, top, bottom or centred by alignment, with
// the margins around it); with clearCaption its caption is emptied. False for a null button or list.
bool SetButtonImageList(QAbstractButton *button,
    const CImageList *list,
    bool clearCaption,
    int alignment,
    int left = 0,
    int top = 0,
    int right = 0,
    int bottom = 0);

// The colours of the themed tab pane under controls, by control id: for a non-zero controlId the colour
// under that control's top-left corner; for 0, every id of colours gets the colour under its control.
// Without themes nothing is sampled and the result is the window colour.
QColor SampleThemeBackgroundColors(QWidget *dialog, QTabWidget *tab, int controlId, std::map<int, QColor> &colours);
QColor GetDlgItemThemeBackgroundColor(QWidget *dialog, int tabControlId, int controlId, std::map<int, QColor> &colours);

// Makes the combo's drop-down list show n items.
void SetComboDropHeight(QComboBox *combo, int n);

// The shared default GUI font (the application font).
const QFont &GetDefaultGuiFont();

// A tip or label text that comes from data: shown as written, never read as markup.
QString PlainToolTip(const QString &text);
// The same, wrapped into lines no wider than maxWidth pixels in font.
QString PlainToolTip(const QString &text, const QFont &font, int maxWidth);

// The control under parent whose "id" property is id; null when there is none.
QWidget *FindControlById(const QWidget *parent, int id);
// The "id" of control; 0 when it has none.
int GetControlId(const QWidget *control);
void SetControlId(QWidget *control, int id);
