#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What Compare Versions needs before the viewer opens: the two text renderings in a private temporary
// folder, and the command line on which the program renders the other analysis.

// The two text files of one comparison, in a folder of their own that only the user can enter. Only
// the two files made here are ever deleted, and the folder after them once it is empty: nothing else
// that may lie there, and never an analysis.
class CCompareTempFiles
{
public:
    // Makes the folder below base (the system's temporary folder when empty); IsValid tells whether
    // that worked.
    explicit CCompareTempFiles(const QString &base = {});
    ~CCompareTempFiles();
    CCompareTempFiles(const CCompareTempFiles &) = delete;
    CCompareTempFiles &operator=(const CCompareTempFiles &) = delete;

    bool IsValid() const { return !m_folder.isEmpty(); }
    QString GetFolder() const { return m_folder; }
    // The rendering of the open analysis (the left side) and of the other one (the right side).
    QString GetCurrentPath() const;
    QString GetOtherPath() const;

    void Delete();

private:
    QString m_folder; // empty once deleted
};

// The settings under which an analysis is rendered as text, as they are in effect (with the open
// analysis's own overrides) where the rendering is asked for.
struct SRenderSettings
{
    int showPostAssessment = 1; // setting 23 "ShowPostAssessment"
    QString activeDictionary; // setting 103 "Active Dictionary"
};
SRenderSettings GetEffectiveRenderSettings();

// The program's arguments that render document into output under settings. Every path is an argument
// of its own behind "--", so that no part of it is read as a switch, and no shell ever sees it.
QStringList PrintTextArguments(const QString &document, const QString &output, const SRenderSettings &settings);

// The program that renders the other analysis: this program itself, or the one set (tests run their
// own executable, which is not the program).
QString GetRenderingProgram();
void SetRenderingProgram(const QString &program); // empty: this program again

// Runs program with arguments, without a shell, and waits for it at most timeoutMs; false when it could
// not be started or did not end in time (it is then left to end by itself, its output unread).
bool RunPrintText(const QString &program, const QStringList &arguments, int timeoutMs);
