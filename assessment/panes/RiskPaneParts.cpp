#include "assessment/panes/RiskPaneParts.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessStringIds.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "core/services/StringTable.h"
#include "ui/HelpSupport.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RSS_BITMAP = 25831;

} // namespace

QPushButton *AddRiskPaneButtons(CDetailsPaneDlg &pane, QWidget *grid)
{
    auto *help = new QPushButton(u"?"_s, &pane);
    help->setProperty("id", IDC_HELP_BUTTON);
    help->hide();
    auto *rss = new QPushButton(u"RSS"_s, &pane);
    rss->setProperty("id", IDC_VIDEO_HELP);
    rss->setObjectName(u"RssButton"_s);
    rss->setFocusPolicy(Qt::TabFocus);
    QObject::connect(rss, &QPushButton::clicked, &pane, [&pane] { pane.GetOwner().ShowRiskScoringWindow(1); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(help);
    buttons->addWidget(rss);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(&pane);
    layout->setContentsMargins(2, 3, 2, 3);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return rss;
}

void SetUpRssButton(QPushButton *button)
{
    if (button->text() != u"RSS"_s)
        return;
    const QPixmap picture = LoadBitmapResource(RSS_BITMAP);
    if (!picture.isNull()) {
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
        button->setText(QString());
        button->setAccessibleName(u"RSS"_s);
    }
    button->setToolTip(PlainToolTip(LoadResString(IDS_VIEW_RISK_SYSTEM_TIP)));
    button->show();
}

RiskGridCells::SColors DesktopRiskGridColors(const QWidget &widget)
{
    const QPalette &palette = widget.palette();
    auto rgb = [](const QColor &color) { return GridColor(color.rgb() & 0xFFFFFF); };
    return {rgb(palette.color(QPalette::Highlight)),
        rgb(palette.color(QPalette::HighlightedText)),
        rgb(palette.color(QPalette::Button))};
}
