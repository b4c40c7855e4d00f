/*
 * Collects the texts of the program's visible windows by reading widgets and item models.
 * ShownTexts walks the visible top-level windows and their visible descendants, AddWidget picks
 * the text by the widget's class, and AddRows descends into the model behind a list or tree. All
 * of them append to one list, with each text as the widget holds it, so markup and mnemonic marks
 * stay in.
 */
#include "videos/ShownTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>

namespace {

constexpr int MAX_ROWS = 5000;

// rows is shared by the whole recursion, so the limit holds for a view's tree and not for each
// level. A row is counted after its children: a parent with two leaves takes rows from 0 to 3.
void AddRows(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &texts, int &rows)
{
    for (int row = 0; row < model.rowCount(parent) && rows < MAX_ROWS; ++row, ++rows) {
        for (int column = 0; column < model.columnCount(parent); ++column)
            texts.append(model.index(row, column, parent).data(Qt::DisplayRole).toString());
        // Children are looked for below the first column, where Qt's tree views expect them.
        const QModelIndex first = model.index(row, 0, parent);
        if (model.hasChildren(first))
            AddRows(model, first, texts, rows);
    }
}

void AddWidget(QWidget *widget, QStringList &texts)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        texts.append(label->text());
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        texts.append(button->text());
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        texts.append(line->text());
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        texts.append(combo->currentText());
    else if (auto *edit = qobject_cast<QTextEdit *>(widget))
        texts.append(edit->toPlainText());
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        texts.append(plain->toPlainText());
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        texts.append(group->title());
    else if (auto *status = qobject_cast<QStatusBar *>(widget))
        texts.append(status->currentMessage());
    else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        for (int k = 0; k < tabs->count(); ++k)
            texts.append(tabs->tabText(k));
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        for (const QAction *action : menu->actions()) {
            if (action->isVisible())
                texts.append(action->text());
        }
    } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        // The count starts again for each view, so a long list takes nothing from the next one.
        int rows = 0;
        if (view->model())
            AddRows(*view->model(), view->rootIndex(), texts, rows);
    }
}

} // namespace

QStringList ShownTexts()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        texts.append(window->windowTitle());
        AddWidget(window, texts);
        // A dialog with a parent is met here and as a top-level window too, so its texts can
        // appear twice.
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (child->isVisible())
                AddWidget(child, texts);
        }
    }
    return texts;
}
