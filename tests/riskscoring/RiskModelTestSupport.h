#pragma once

#include <QString>
#include <QTemporaryDir>

#include "riskscoring/RiskModel.h"

// A private folder for the files one test writes.
class CRmdFolder
{
public:
    // Writes text (CRLF added per line) as name in the folder and returns its path.
    QString Write(const QString &name, const QString &text) const;
    QString Path(const QString &name) const { return m_folder.filePath(name); }
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Loads a system from .rmd text; the test fails when it does not load.
void LoadFromText(CRiskModel &model, const QString &text);

// The path of a fixture file of this folder.
QString RiskFixture(const QString &name);

// A two-factor map system: factor levels l1 x l2, risk levels r, the given map cells.
QString MapSystemText(int l1, int l2, int r, const QString &data, const QString &extra = {});
