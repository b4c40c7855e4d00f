#pragma once

#include <QString>

// The stored form of the passwords that lock library files and the shared library.
//
// Current form: the password interleaved with random printable characters (three in front, then one
// before every character at an even position), enciphered with the password cipher as checked hex
// text, and "0" appended, so its length is always odd. Older versions stored the bare password
// enciphered under the legacy key schedule, always of even length; the parity alone tells the two
// apart.

// Never fails; two calls for one password give different texts.
QString EncodeLibraryPassword(const QString &password);

// Reads either form. Never fails: text that is not a stored password gives unspecified characters, so
// a password comparison against it simply fails.
QString DecodeLibraryPassword(const QString &stored);
