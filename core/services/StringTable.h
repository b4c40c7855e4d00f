#pragma once

#include <QString>
#include <QStringList>

// Texts by number. The entries live in resources/strings/*.txt (one "id<TAB>text" per line) and are
// compiled into the program; a missing id answers an empty text.

QString LoadResString(unsigned id);

// The text of id with "%1", "%2"... replaced by the arguments in order; a text without such fields has
// its printf fields filled instead (FillPrintfFields).
QString FormatResString(unsigned id, const QStringList &args);

// Whether the table holds id at all (an entry may be an empty text).
bool HasResString(unsigned id);

// Many texts are kept as printf formats: fills their "%s" and "%d" fields with args in order ("%%" is a
// percent sign; a field without an argument stays as it is).
QString FillPrintfFields(const QString &format, const QStringList &args);
