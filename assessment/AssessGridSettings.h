#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <array>

class CSettingsStore;

// The options the assessment grid is built and filled with, read at once so that a build or fill
// sees one consistent set. Colours are 0x00BBGGRR as the settings keep them.
struct SAssessGridSettings
{
    quint32 normalColor = 0xFFFFFF;
    quint32 readOnlyColor = 0x80FFFF;
    quint32 incompleteColor = 0xF0CAA6;
    quint32 filteredColor = 0x8080FF;
    quint32 disabledColor = 0xE4E4E4;
    quint32 activeColor = 0xC0C0FF;
    QString unspecifiedText = QStringLiteral("<None>");
    // The Risk Level columns stay editable whatever the risk scoring system says.
    bool ignoreReadOnlyRisk = false;
    // Per initial factor: a choice is copied to the linked final factor.
    std::array<bool, 3> autoFill{true, false, false};
    bool showPostAssessment = true;
    // Hyperlink texts are opened as typed, without "http://" put in front.
    bool hyperlinkNoPreProcessing = false;
    bool numberedItems = true;
    // Widths the user gave columns, by column id; a column without one keeps its computed width.
    QHash<int, int> storedWidths;

    static SAssessGridSettings Read(CSettingsStore &store);
};
