#include "base/XmlBounds.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only markup counts: "=" in values, text, comments, sections and instructions is no attribute.
TEST(XmlBounds, CountsAttributesOfEachStartTagAndRefusesDocumentTypes)
{
    const QString tooMany = u"an element has more than 2 attributes"_s;
    const QString doctype = u"the document declares a document type"_s;
    const struct
    {
        const char *label;
        QString xml;
        QString reason;
    } cases[] = {
        {"at_the_limit", uR"(<r a="1" b='2'><c x="1" y="2"/></r>)"_s, {}},
        {"one_too_many", uR"(<r a="1" b="2" c="3"/>)"_s, tooMany},
        {"in_a_nested_element", uR"(<r><s><t a="" b="" c=""/></s></r>)"_s, tooMany},
        {"spaces_around_equals", u"<r a = \"1\" b\n=\n'2' c\t=\"3\"></r>"_s, tooMany},
        {"equals_in_values", uR"(<r a="x=y=z" b='="'/>)"_s, {}},
        {"greater_than_in_a_value", uR"(<r a=">" b="2"/><s c="1"/>)"_s, {}},
        {"equals_in_text", u"<r a=\"1\">a=b=c=d</r>"_s, {}},
        {"comment", uR"(<r><!-- <x a="" b="" c=""/> --></r>)"_s, {}},
        {"cdata", uR"(<r><![CDATA[<x a="" b="" c=""/>]]></r>)"_s, {}},
        {"instruction", uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><r/>)"_s, {}},
        {"end_tag", u"<r></r a=b c=d e=f>"_s, {}},
        {"doctype", u"<!DOCTYPE r><r/>"_s, doctype},
        {"entity", uR"(<!DOCTYPE r [<!ENTITY a "aaaa">]><r>&a;</r>)"_s, doctype},
        {"after_a_comment", uR"(<!-- x --><!DOCTYPE r><r/>)"_s, doctype},
        {"unterminated_tag", uR"(<r a="1" b="2)"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckXmlBounds(c.xml, 2), c.reason);
        EXPECT_EQ(CheckXmlBounds(c.xml.toUtf8(), 2), c.reason);
    }
}

} // namespace
