#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "compare/CompareList.h"
#include "compare/CompareRecords.h"
#include "core/services/ScriptedPrompt.h"

// Two files written from byte strings, compared as the viewer compares them.
class CompareFixture : public testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &content) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // The compare list of two texts; its one pair is compared with the option given.
    std::unique_ptr<CompareList> Compare(const QByteArray &left, const QByteArray &right, bool ignoreBlanks = true)
    {
        auto list =
            BuildCompareList(Write(QStringLiteral("left.txt"), left), Write(QStringLiteral("right.txt"), right));
        if (list && !list->pairs.empty())
            ComparePair_Compare(*list->pairs.front(), CompareOptions{ignoreBlanks, {}});
        return list;
    }

    // The composite as "state Lleft Rright length" per section, joined by " | ".
    static std::string Describe(const SectionList *composite)
    {
        if (!composite)
            return "none";
        std::ostringstream out;
        for (const Section &section : *composite) {
            if (&section != &composite->front())
                out << " | ";
            out << section.state << " L" << section.leftNumber << " R" << section.rightNumber << " "
                << section.Length();
        }
        return out.str();
    }

    std::string DescribeCompare(const QByteArray &left, const QByteArray &right, bool ignoreBlanks = true)
    {
        auto list = Compare(left, right, ignoreBlanks);
        return list && !list->pairs.empty() ? Describe(list->pairs.front()->composite.get()) : "no pair";
    }

    QTemporaryDir m_dir;
    CScopedScriptedPrompt m_prompt;
};
