#pragma once

#include <QString>

// The private folder of one updater run in the temporary folder ("qlx" and a unique part), made with
// mkdtemp so that nobody else can have made or entered it first (mode 0700). It is removed with all it
// holds when the object goes, and only the folder this object made is ever removed.
class CWorkFolder
{
public:
    CWorkFolder() = default;
    ~CWorkFolder();
    CWorkFolder(const CWorkFolder &) = delete;
    CWorkFolder &operator=(const CWorkFolder &) = delete;

    // Makes the folder in parent; false when it cannot be made.
    bool Create(const QString &parent);
    void Remove();

    const QString &Path() const { return m_path; }
    QString FilePath(const QString &name) const;

private:
    QString m_path;
};
