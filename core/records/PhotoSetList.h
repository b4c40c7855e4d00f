#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/records/PhotoSetInfo.h"

class CArchive;

// The photo sets of an analysis. Owns its sets; ids are unique and above 0.
class CPhotoSetList
{
public:
    using Array = std::vector<std::unique_ptr<CPhotoSetInfo>>;

    CPhotoSetList() = default;
    CPhotoSetList(const CPhotoSetList &) = delete;
    CPhotoSetList &operator=(const CPhotoSetList &) = delete;

    // 1 for an empty list, else the highest id + 1.
    qint32 NextFreeId() const;
    // Names compare without regard to case.
    bool NameExists(const QString &name) const;
    qint32 FindIdByName(const QString &name) const;
    CPhotoSetInfo *FindObjectById(qint32 id) const;
    bool ContainsObjectId(qint32 id) const;
    // A set with the next id and the first "PhotoSet-%02d" not in use (numbers from the size + 1 up);
    // with a source, its name, description and photos over that. Appended.
    CPhotoSetInfo *AddNew(const CPhotoSetInfo *source);
    // Gives the set the next id when its id is 0 or already used, then appends it.
    CPhotoSetInfo *Append(std::unique_ptr<CPhotoSetInfo> set);
    // Removes that set from the list and deletes it; false when the list does not hold it.
    bool RemoveAndDeleteObject(const CPhotoSetInfo *set);
    // The number of photos of all sets together.
    int GetPhotoCount() const;

    int GetSize() const { return int(m_sets.size()); }
    CPhotoSetInfo *GetAt(int index) const { return m_sets[size_t(index)].get(); }
    const Array &Sets() const { return m_sets; }

    // An object array: a count, then one reference per set.
    void Serialize(CArchive &ar);

    // How many times, in this process, a look-up walked a list's sets: adding many sets at once must
    // not walk them for each one.
    static qint64 WalkCount();

private:
    friend class CPhotoSetAdder;
    // A new set of that id, which no set has, and the first "PhotoSet-%02d" from the size + 1 up for
    // which nameTaken is false; appended.
    CPhotoSetInfo *AddNamed(qint32 id, const std::function<bool(const QString &)> &nameTaken);

    Array m_sets;
};

// The ids, names, descriptions and photos of all sets, taken before and after the sets are edited: the
// photo editors tell the rest of the program about a change only when the two differ. The photos count
// too: a hazard shows how many photos its set holds. They are kept in standard vectors: comparing two
// empty QLists of numbers hands a null pointer to memcmp.
struct CPhotoSetSummary
{
    QList<qint32> ids;
    QStringList names;
    QStringList descriptions;
    std::vector<std::vector<quint32>> photos;

    static CPhotoSetSummary Take(const CPhotoSetList &list);
    bool operator==(const CPhotoSetSummary &) const = default;
};
