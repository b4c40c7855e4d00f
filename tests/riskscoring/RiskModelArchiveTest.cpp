/*
 * Stores risk models in an in-memory archive and loads them back, to check that the binary record
 * keeps its content and that old, cut off or newer records are converted or refused. Store runs a
 * writer function over a buffer and returns the bytes; Load feeds such bytes to a model. Current
 * records come from the model's own Serialize through StoreModel, while SchemaZeroBytes writes the
 * old layout by hand, field by field. Load resets the shared object-version registry first, so the
 * schema checks that follow a load see that load's entries.
 */
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

#include "RiskModelTestSupport.h"
#include "base/Exceptions.h"
#include "core/records/ObjectVersions.h"
#include "library/LibraryPassword.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Store(const std::function<void(CArchive &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope closes and destroys the archive before the bytes are taken, so nothing
        // it still holds back can be missing from them.
        CArchive ar(&buffer, CArchive::store);
        write(ar);
        ar.Close();
    }
    return buffer.data();
}

// Loads model from bytes as the document does with an embedded record.
void Load(const QByteArray &bytes, CRiskModel &model, bool classRecord = true)
{
    // Entries left by an earlier load would otherwise distort the schema and older-count checks
    // made after this one.
    GetObjectVersions().Reset(false);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    // Without a class record the bytes start directly with the object's data, so reading one here
    // would swallow the first fields.
    if (classRecord)
        ar.SerializeClass(RUNTIME_CLASS(CRiskModel));
    model.Serialize(ar);
}

QByteArray StoreModel(CRiskModel &model)
{
    return Store([&model](CArchive &ar) {
        ar.SerializeClass(RUNTIME_CLASS(CRiskModel));
        model.Serialize(ar);
    });
}

// A class record written by hand, for layouts of older (or newer) schemas.
void WriteClassRecord(CArchive &ar, const char *name, quint16 schema)
{
    // A class record is the new-class tag 0xFFFF, the schema, the name's length and its characters
    // without a terminating null; "CRiskModel" has length 10.
    ar << quint16(0xFFFF) << schema << quint16(qstrlen(name));
    ar.Write(name, qstrlen(name));
}

// The schema-0 layout of a two-factor system (no per-factor prefixes, no phase 2).
QByteArray SchemaZeroBytes(const QString &id, qint32 factors, qint32 prefix, bool riskModelRecord = true)
{
    return Store([&](CArchive &ar) {
        if (riskModelRecord)
            WriteClassRecord(ar, "CRiskModel", 0);
        WriteClassRecord(ar, "CExObject", 0);
        ar.WriteCount(0); // an empty attribute bag
        // The two numbers are the low and the high half of the last-modified stamp, so 7 and 8
        // load as (8 << 32) | 7.
        ar << u"Old"_s << id << quint32(7) << quint32(8) << u"Old system"_s;
        // The factor count goes out as given while the arrays below stay those of two factors,
        // which lets a test write an impossible count such as 4 or -1.
        ar << factors << qint32(1) << prefix << qint32(0);
        QStringList titles{u"Severity"_s, u"Probability"_s};
        SerializeStringArray(ar, titles);
        // The layout has three factor slots whatever the count, so the unused third one is written
        // as empty arrays.
        for (int k = 0; k < 3; ++k) {
            QStringList names = k < 2 ? QStringList{u"A"_s, u"B"_s} : QStringList();
            QList<quint32> values = k < 2 ? QList<quint32>{100, 200} : QList<quint32>();
            SerializeStringArray(ar, names);
            SerializeDWordArray(ar, values);
            SerializeDWordArray(ar, values);
            SerializeStringArray(ar, names);
        }
        ar << u"Risk"_s << u"Description"_s;
        QStringList riskNames{u"Low"_s, u"High"_s};
        // The map runs through factor 2 first: (0,0) gives risk 0, and (0,1), (1,0) and (1,1) give
        // risk 1. The defaults count matches from 1, so the 2 for risk level 1 picks its second
        // cell, (1,0).
        QList<quint32> thresholds{0, 300}, map{0, 1, 1, 1}, defaults{1, 2};
        SerializeStringArray(ar, riskNames);
        SerializeStringArray(ar, riskNames);
        SerializeDWordArray(ar, thresholds);
        SerializeDWordArray(ar, thresholds);
        SerializeDWordArray(ar, map);
        SerializeDWordArray(ar, defaults);
    });
}

} // namespace

TEST(RiskModelArchive, RoundTripKeepsEveryField)
{
    for (const unsigned resource : {278u, 283u, 1875u}) {
        SCOPED_TRACE(resource);
        CRiskModel model;
        ASSERT_TRUE(LoadRiskModelResource(model, resource, u"In analysis"_s));
        const QByteArray bytes = StoreModel(model);
        CRiskModel loaded;
        Load(bytes, loaded);
        EXPECT_EQ(loaded.Compare(model, 0xffffff), 0);
        EXPECT_EQ(loaded.GetName(), u"In analysis"_s);
    }
}

TEST(RiskModelArchive, SecurityAndEditingMarksTravelInTheBag)
{
    CRiskModel model;
    const QString stored = EncodeLibraryPassword(u"KEY"_s);
    LoadFromText(model,
        MapSystemText(2, 2, 2, u"0, 1, 1, 0"_s, u"ReadOnlyPreRisk=0\n"_s)
            + u"[Security]\nReadOnly=1\nPassword=%1\n"_s.arg(stored));
    const QByteArray bytes = StoreModel(model);
    // The bag's keys appear as plain text in the record, so a byte search finds them.
    EXPECT_TRUE(bytes.contains("CRiskModelSecurityPassword"));
    EXPECT_TRUE(bytes.contains("CRiskModelReadOnlyPreRisk"));

    CRiskModel loaded;
    Load(bytes, loaded);
    EXPECT_TRUE(loaded.IsLocked());
    EXPECT_EQ(loaded.GetStoredPassword(), stored);
    EXPECT_EQ(loaded.GetInfo(22, 1, 0, 0, nullptr), 0);
    EXPECT_EQ(loaded.GetInfo(22, 2, 0, 0, nullptr), 1) << "phase 2 keeps the automatic rule";
}

TEST(RiskModelArchive, OldSchemaIsConverted)
{
    CRiskModel model;
    Load(SchemaZeroBytes(u"{c6eebd01-33f0-11d5-bef3-00a0cc272509}"_s, 2, 2), model);
    EXPECT_TRUE(model.IsLoaded());
    EXPECT_EQ(GetObjectVersions().GetSchema(u"CRiskModel"_s, true), 0);
    EXPECT_EQ(model.GetLastModified(), (quint64(8) << 32) | 7);
    EXPECT_EQ(model.GetInfo(17, 1, 1, 0, nullptr), CRiskModel::PREFIX_NUMBER) << "semiconductor rule";
    EXPECT_EQ(model.GetInfo(17, 1, 0, 0, nullptr), CRiskModel::PREFIX_NONE);
    EXPECT_EQ(model.GetInfo(21, 2, 2, 0, nullptr), 2);
    EXPECT_EQ(model.GetInfo(22, 1, 0, 0, nullptr), 1) << "no stored marks: automatic";
    // Phase 2 uses the phase-1 map and tie-breaks: the second cell of level 1 is (1, 0).
    int f1 = -1, f2 = -1, f3 = -1, risk = 1;
    // With the factors at -1 and a risk given, the calculation runs backwards and fills in the
    // levels that lead to that risk.
    ASSERT_EQ(model.CalcRiskLevel(2, f1, f2, f3, risk), 1);
    EXPECT_EQ(std::pair(f1, f2), std::pair(1, 0));
}

TEST(RiskModelArchive, MissingClassRecordReadsTheOldLayout)
{
    CRiskModel model;
    Load(SchemaZeroBytes(u"{4FBB7EA0-325E-11d5-BEF3-00A0CC272509}"_s, 2, 0, false), model, false);
    EXPECT_TRUE(model.IsLoaded());
    EXPECT_EQ(model.GetInfo(4, 1, 0, 0, nullptr), 1) << "three-factor category rule";
    // With no class record there is no schema to note, hence -1, yet the object still counts as an
    // older one.
    EXPECT_EQ(GetObjectVersions().GetSchema(u"CRiskModel"_s, true), -1);
    EXPECT_EQ(GetObjectVersions().GetOlderCount(), 1);
}

TEST(RiskModelArchive, RefusesMalformedAndNewerContent)
{
    CRiskModel model;
    LoadFromText(model, MapSystemText(2, 2, 2, u"0"_s));
    const QByteArray good = StoreModel(model);

    CRiskModel target;
    EXPECT_THROW(Load(good.left(good.size() - 3), target), CArchiveException) << "truncated";
    EXPECT_THROW(Load(SchemaZeroBytes({}, 4, 0), target), CArchiveException) << "four factors";
    EXPECT_THROW(Load(SchemaZeroBytes({}, -1, 0), target), CArchiveException) << "negative factors";

    // No object data follows this record, so the version exception shows that the schema is
    // checked before any field is read.
    const QByteArray newer = Store([](CArchive &ar) { WriteClassRecord(ar, "CRiskModel", 4); });
    EXPECT_THROW(Load(newer, target), CObjectVersionException);
    EXPECT_FALSE(target.IsLoaded()) << "a refused load leaves no system";
}
