/*
 * Maps a flowchart number to its page and caption: 2 gives CHEFlowchart.html, while 0, 3 and -1
 * all give Flowchart.html.
 */
#include "app/help/Flowcharts.h"

#include "app/help/HelpStringIds.h"

using namespace Qt::Literals::StringLiterals;

SFlowchart GetFlowchart(int kind)
{
    switch (kind) {
    case 1:
        return {u"AMFlowchart.html"_s, IDS_FLOWCHART_ALTERNATIVE_METHOD};
    case 2:
        return {u"CHEFlowchart.html"_s, IDS_FLOWCHART_HAZARDOUS_ENERGY};
    default:
        return {u"Flowchart.html"_s, IDS_FLOWCHART_PROCESS};
    }
}
