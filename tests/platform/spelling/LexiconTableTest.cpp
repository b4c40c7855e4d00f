/*
 * Checks the first Hunspell name given for a lexicon file name, whatever its letter case, and that
 * files without a dictionary give none.
 */
#include <gtest/gtest.h>

#include "platform/spelling/LexiconTable.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(LexiconTable, MapsLexiconFilesToHunspellDictionaries)
{
    const struct
    {
        QString file;
        QString first; // empty: no dictionary
    } cases[] = {
        {u"ssceam.tlx"_s, u"en_US"_s},
        {u"ssceam2.clx"_s, u"en_US"_s},
        {u"SSCEBR.TLX"_s, u"en_GB"_s},
        {u"ssceca.tlx"_s, u"en_CA"_s},
        {u"sscesc.tlx"_s, u"ca_ES"_s},
        {u"sscege2.clx"_s, u"de_DE"_s},
        {u"sscela.tlx"_s, {}},
        {u"sscefi.tlx"_s, {}},
        {u"userdict.tlx"_s, {}},
        {u"en_US.dic"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QStringList names = HunspellNamesForLexicon(c.file);
        // On an empty list value(0) is an empty string, which matches the rows that expect no
        // dictionary.
        EXPECT_EQ(names.value(0), c.first);
    }
}
