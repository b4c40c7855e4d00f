#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Hexadecimal text with a check byte: two upper-case digits per byte, high nibble first, followed by
// two digits of the sum of all bytes modulo 256. Enciphered passwords and package signatures are
// stored in this form.

// n bytes give 2n + 2 characters; no bytes give "00".
QString BytesToHexChecked(QByteArrayView data);

// Decodes the digits before the last two and returns whether the check byte matches them.
// Refuses (returns false and leaves out untouched) a text that is empty, of odd length, or that
// decodes to more than outCapacity bytes. Digits are read as the stored format always read them:
// "0"-"9" and "A"-"F" only; any other character (lower case included) yields a value outside 0-15
// that is folded into the byte without an error.
bool HexToBytesChecked(QStringView text, QByteArray &out, qsizetype outCapacity);
