#pragma once

#include <QString>
#include <QStringList>

// The program names its languages' dictionaries by lexicon file ("ssceam.tlx,ssceam2.clx" for American
// English: the code's main file and its companion). This table says which hunspell dictionaries stand
// for each code's files, most fitting first. A code no Debian package serves (the legal word lists, for
// one) maps to nothing, so a language that needs it is never installed.

// The hunspell dictionary names ("en_US") that may serve the lexicon file; empty when none can.
QStringList HunspellNamesForLexicon(const QString &lexiconFile);
