#pragma once

#include <QString>

// The three flowcharts of the Help folder: 0 the risk assessment process, 1 alternative methods, 2
// control of hazardous energy. Another kind shows the first.
struct SFlowchart
{
    QString page; // the file name in the Help folder
    unsigned captionId;
};

SFlowchart GetFlowchart(int kind);
