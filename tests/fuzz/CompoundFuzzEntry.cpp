/*
 * Feeds one input to the property-set reader by two ways: first as raw bytes, then stream by
 * stream when the bytes open as a compound file. Walk descends the storage tree and holds each
 * listed element against what the storage opens under that name, so listing and lookup must agree.
 */
#include "tests/fuzz/CompoundFuzzEntry.h"

#include <QByteArray>

#include "core/document/PropertySet.h"
#include "core/document/SummaryInfo.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void Walk(const CStorage &storage)
{
    for (const CStorage::SElement &element : storage.EnumElements()) {
        if (element.isStorage) {
            const CStorage *child = storage.OpenStorage(element.name);
            FUZZ_CHECK(child != nullptr);
            Walk(*child);
            continue;
        }
        const QByteArray *stream = storage.GetStream(element.name);
        FUZZ_CHECK(stream != nullptr && stream->size() == element.size);
        CPropertySet set;
        // The result is not looked at: a stream need not be a property set.
        set.ReadFromStream(*stream);
    }
}

} // namespace

bool FuzzCompoundFile(const char *data, std::size_t size)
{
    const QByteArray bytes(data, qsizetype(size));
    CPropertySet raw;
    raw.ReadFromStream(bytes);

    CStorage root;
    if (!ReadCompoundFile(WriteFuzzScratchFile(u"analysis.qlx"_s, data, size), root))
        return false;
    Walk(root);
    CSummaryInfo summary;
    summary.ReadFromStorage(&root);
    return true;
}
