#pragma once

#include <QSet>
#include <QString>

class CPhotoSetInfo;
class CPhotoSetList;

// Adds many new sets to one list, each as CPhotoSetList::AddNew without a source would, in constant
// time: the ids and names in use are looked up once, where AddNew walks all sets for each one. The
// list must not change otherwise while the adder is in use.
class CPhotoSetAdder
{
public:
    explicit CPhotoSetAdder(CPhotoSetList &list);

    CPhotoSetInfo *AddNew();

private:
    CPhotoSetList &m_list;
    qint32 m_largestId = 0;
    // The names in use, case folded: names compare without regard to case.
    QSet<QString> m_names;
};
