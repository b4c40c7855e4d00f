#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtEndian>

// Writes archive bytes by hand, for fixtures of older layouts: class records with any schema, object
// indexes counted as the archive format counts them, texts, counts and attribute bags. It shares
// nothing with the production writer, so a fixture states the layout independently of the code that
// reads it. Texts are ASCII.
class CArchiveFixtureWriter
{
public:
    // A class record (the first time a class is named) or its tag; a new record takes an index.
    CArchiveFixtureWriter &Class(const char *name, quint16 schema)
    {
        const auto known = m_classes.constFind(QByteArray(name));
        if (known != m_classes.cend())
            return Word(quint16(0x8000 | *known));
        m_classes.insert(QByteArray(name), m_nextIndex++);
        Word(0xFFFF).Word(schema).Word(quint16(qstrlen(name)));
        m_bytes.append(name);
        return *this;
    }
    // A new object: its class record or tag, then the object takes the next index.
    CArchiveFixtureWriter &Object(const char *className, quint16 schema)
    {
        Class(className, schema);
        m_lastObject = m_nextIndex++;
        return *this;
    }
    // The index the last new object took, for back-references.
    quint16 LastObject() const { return m_lastObject; }
    CArchiveFixtureWriter &Reference(quint16 index) { return Word(index); }
    CArchiveFixtureWriter &Null() { return Word(0); }

    CArchiveFixtureWriter &Byte(quint8 value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    CArchiveFixtureWriter &Word(quint16 value)
    {
        char bytes[2];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 2);
        return *this;
    }
    CArchiveFixtureWriter &Int(qint32 value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, 4);
        return *this;
    }
    CArchiveFixtureWriter &Ints(std::initializer_list<qint32> values)
    {
        for (const qint32 value : values)
            Int(value);
        return *this;
    }
    CArchiveFixtureWriter &Count(quint32 count)
    {
        if (count < 0xFFFF)
            return Word(quint16(count));
        return Word(0xFFFF).Int(qint32(count));
    }
    CArchiveFixtureWriter &Text(const QString &text)
    {
        const QByteArray bytes = text.toLatin1();
        if (bytes.size() < 0xFF)
            Byte(quint8(bytes.size()));
        else
            Byte(0xFF).Word(quint16(bytes.size()));
        m_bytes.append(bytes);
        return *this;
    }
    CArchiveFixtureWriter &Texts(std::initializer_list<QString> texts)
    {
        for (const QString &text : texts)
            Text(text);
        return *this;
    }

    // The base part of a record: the class record or tag of CExObject, then its bag. An empty bag
    // unless values follow through BagText and BagInt (count given here).
    CArchiveFixtureWriter &ExObject(quint32 valueCount = 0) { return Class("CExObject", 0).Count(valueCount); }
    CArchiveFixtureWriter &BagInt(const QString &name, qint32 value)
    {
        return Text(name).Object("CExValue", 0).Word(3).Int(value);
    }
    CArchiveFixtureWriter &BagText(const QString &name, const QString &text)
    {
        Text(name).Object("CExValue", 0).Word(8).Int(qint32(text.size() * 2));
        for (const QChar c : text)
            Word(c.unicode());
        return *this;
    }

    const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QMap<QByteArray, quint16> m_classes;
    quint16 m_nextIndex = 1;
    quint16 m_lastObject = 0;
};
