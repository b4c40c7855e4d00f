#include "tests/support/ConventionWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "scenes/WindowConventions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Findings in dialogs whose layout is being reworked apart from these checks, by dialog class and a
// part of the finding; each goes once that rework lands and the dialog passes.
const std::pair<const char *, const char *> kReworkedElsewhere[] = {
    {"CCheckSpellingDlg", "QTextEdit id 1050"}, // the spelling dialogs
};

QStringList Unexpected(const QWidget &window, const QStringList &findings)
{
    QStringList unexpected;
    for (const QString &finding : findings) {
        const bool allowed =
            std::any_of(std::begin(kReworkedElsewhere), std::end(kReworkedElsewhere), [&](const auto &entry) {
                return qstrcmp(window.metaObject()->className(), entry.first) == 0
                    && finding.contains(QLatin1StringView(entry.second));
            });
        if (!allowed)
            unexpected << finding;
    }
    return unexpected;
}

class CConventionWatch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *window = widget->window();
        const bool windowOrPage = widget == window || qobject_cast<QStackedWidget *>(widget->parentWidget());
        // Qt's own dialogs (message boxes, file dialogs) are not ours to check.
        if (!windowOrPage || !qobject_cast<QDialog *>(window) || window->metaObject()->className()[0] == 'Q')
            return false;
        const QStringList findings = Unexpected(*window, PlainReadOnlyFields(*window) + TabOrderAgainstLayout(*window));
        if (!findings.isEmpty())
            ADD_FAILURE() << window->metaObject()->className() << " \"" << window->windowTitle().toStdString()
                          << "\" breaks a window convention:\n"
                          << findings.join(u'\n').toStdString();
        return false;
    }
};

} // namespace

void InstallConventionWatch()
{
    qApp->installEventFilter(new CConventionWatch(qApp));
}
