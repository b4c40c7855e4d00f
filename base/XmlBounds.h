#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// What an XML document must keep before Qt's stream reader is given it. The reader expands the
// entities a document type declaration defines without any limit (a few hundred bytes can ask for
// gigabytes), and its time grows with the square of the number of attributes of one element. Neither
// cost shows in the document's size, so both are checked here in one pass that costs no more than
// the size: our formats declare no document type, and each of their elements has few attributes.
//
// Returns why the document is refused, or an empty text when it may be read. The check looks only at
// markup (which is ASCII in every encoding the reader takes), so it may pass a document that is not
// well formed: that is for the reader to refuse.
QString CheckXmlBounds(QStringView text, int maxAttributes);
QString CheckXmlBounds(QByteArrayView bytes, int maxAttributes);
