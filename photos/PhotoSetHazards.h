#pragma once

#include <QHash>
#include <QString>

class CQVInfo;

// How many hazards of an analysis embed each photo set, by set id; hazards without a set are left out.
QHash<qint32, int> CountHazardsByPhotoSet(CQVInfo &root);

// The link under a set's properties: "%d associated hazard (click to view)", "hazards" unless exactly
// one.
QString AssociatedHazardsText(int count);
