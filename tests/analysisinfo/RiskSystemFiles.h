#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "riskscoring/RiskModel.h"

// Risk scoring system files written for one test into a private library folder.
class CRiskSystemFiles
{
public:
    // A map system named name with one factor per entry of levels (that many levels each, titled by
    // titles when given, else "F<k>"). postIndex, when given, is the phase-2 factor order (0 = a
    // position without factor): only those factors are scored again after reduction.
    QString Write(const QString &name,
        const QList<int> &levels,
        const QList<int> &postIndex = {},
        const QStringList &titles = {}) const;
    // The same system loaded; the test fails when it does not load.
    void Load(CRiskModel &system,
        const QString &name,
        const QList<int> &levels,
        const QList<int> &postIndex = {},
        const QStringList &titles = {}) const;
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
