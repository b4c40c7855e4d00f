#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// Files a scene writes carry this date, so that the picture does not change with the day it is taken.
extern const QDateTime SCENE_FILE_TIME;

// The library of the scenes, with "Machinery" active, for as long as it lives: four checklists (one
// read-only, one locked) and, when asked, two risk scoring systems.
class CSceneChecklistLibrary
{
public:
    explicit CSceneChecklistLibrary(bool withRiskSystems = false);
    ~CSceneChecklistLibrary();
    CSceneChecklistLibrary(const CSceneChecklistLibrary &) = delete;
    CSceneChecklistLibrary &operator=(const CSceneChecklistLibrary &) = delete;

    QString Folder() const { return m_folder.path(); }
    QString Path(const QString &name) const;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};
