#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "mobile/MobileLimits.h"

// The project document "quillestra.xml" held in memory as a small element tree: the exchange reads
// its elements in a fixed order and writes one element after the others are known, which a tree
// makes plain. Only elements, attributes and text matter to the format; comments and processing
// instructions are dropped.
//
// The companion reads the file's text as bytes in the ANSI code page of the system (base/Codec.h).
// Those bytes are what is written, with an XML declaration that names the code page, so that XML
// readers take the file as well. A file is read in the encoding it declares when that is UTF-8 or
// one of the ANSI code pages, and in the system's code page otherwise, as the companion writes it.
struct SXmlElement
{
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<SXmlElement>> children;

    explicit SXmlElement(QString elementName)
        : name(std::move(elementName))
    {
    }

    SXmlElement &Add(const QString &childName);
    SXmlElement &Add(const QString &childName, const QString &childText);
    SXmlElement &Add(const QString &childName, int number);
    // The attribute's value; nothing when the element has none of that name.
    std::optional<QString> Attribute(const QString &attributeName) const;
};

// Walks the children of one element in document order: each search for a name goes on after the
// element found before, as the format's readers have always searched.
class CXmlCursor
{
public:
    explicit CXmlCursor(const SXmlElement &parent)
        : m_parent(parent)
    {
    }
    // The next child of that name after the last one found; null (position kept) when there is none.
    const SXmlElement *Next(const QString &name);
    // The text of the next child of that name; nothing when there is none.
    std::optional<QString> NextText(const QString &name);

private:
    const SXmlElement &m_parent;
    size_t m_position = 0;
};

// Limits of a file read (MobileLimits.h): deeper nesting or more elements than any project has are
// refused before memory is spent on them. So are a document type declaration (its entities could
// expand without limit) and an element with more attributes than the format's two and what an XML
// writer may add, which would cost the reader time far beyond the file's size.
constexpr int MAX_XML_ATTRIBUTES = 8;

// The root element of a well-formed document; nothing when the bytes are not one, or pass the limit of
// elements or of nesting, which pastLimit (when given) tells.
std::unique_ptr<SXmlElement> ParseMobileXml(const QByteArray &bytes, std::optional<EMobileLimit> *pastLimit = nullptr);
// How many documents ParseMobileXml has read in this process: an import reads its package's
// project file once, however large.
int MobileXmlParseCount();
// The file's bytes: the declaration of the system's code page, then the tree in that encoding
// (characters it cannot hold become "?").
QByteArray WriteMobileXml(const SXmlElement &root);
// How many elements the tree holds, root included, and how many levels deep they nest (1: the root
// alone).
int CountElements(const SXmlElement &root);
int NestingDepth(const SXmlElement &root);
// Whether WriteMobileXml writes text with a "?" for a character the encoding cannot hold (which the
// analysis file cannot hold either).
bool LosesCharacters(const QString &text);
// The fields of the project whose text the encoding cannot hold, each named after the records it
// belongs to: "Analysis: Description", "User "Ann" > Task "Press" > Hazard "Cut": Name".
QStringList FieldsLosingCharacters(const SXmlElement &root);
// The list of a message: its first lines, then an ellipsis for the rest.
QString ShortList(const QStringList &lines);

// The same from and to a file; a file larger than MAX_PROJECT_FILE_BYTES is not read.
std::unique_ptr<SXmlElement> ReadMobileXmlFile(const QString &path, std::optional<EMobileLimit> *pastLimit = nullptr);
bool WriteMobileXmlFile(const SXmlElement &root, const QString &path);

// The text of the file's bytes in the encoding it declares: UTF-8 when declared (or marked by its
// byte-order mark), an ANSI code page it names ("windows-1250", "Shift_JIS"), the system's code page
// otherwise, with or without a declaration.
QString DecodeMobileXml(const QByteArray &bytes);
