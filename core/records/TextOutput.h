#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class CRiskModelBase;
class QIODevice;

// The output of one text rendering of an analysis: Windows-1252 bytes gathered in one buffer that
// goes to the file in large writes, so a block of text costs no temporary strings and a piece of it
// little more than a copy. It also holds what
// every hazard block shows and that cannot change during a rendering (a setting, terminology, the
// risk scoring system's titles and level names), read on first use instead of once per hazard.
class CTextOutput
{
public:
    explicit CTextOutput(QIODevice &file);
    // Writes what is still buffered; write errors are left to the device (a QSaveFile refuses to
    // commit after one).
    ~CTextOutput();
    CTextOutput(const CTextOutput &) = delete;
    CTextOutput &operator=(const CTextOutput &) = delete;

    void Append(QStringView text);
    void Append(std::string_view ascii)
    {
        if (qsizetype(ascii.size()) > m_end - m_cur)
            return AppendLarge(ascii);
        std::memcpy(m_cur, ascii.data(), ascii.size());
        m_cur += ascii.size();
    }
    void Append(char c)
    {
        if (m_cur == m_end)
            Flush();
        *m_cur++ = c;
    }
    void AppendRepeated(char c, int count);
    void AppendNumber(int value);
    // "label: text" and a line break.
    void AppendLine(QStringView label, QStringView text);

    // The lookups of the hazard blocks.
    bool ShowsFinalAssessment();
    const QString &Terminology(int kind, int form);
    const CRiskModelBase *RiskModel();
    int RiskFactors(int phase);
    const QString &RiskTitle(int phase, int factor);
    // The name of level index of a factor (0: the risk levels); empty when the system has none.
    const QString &RiskLevelName(int phase, int factor, int index);

private:
    void Flush();
    void AppendLarge(std::string_view bytes);
    void LoadRiskTexts();

    struct SLevelName
    {
        bool known = false;
        QString text;
    };
    struct SPhaseTexts
    {
        int factors = 0;
        std::array<QString, 4> titles;
        std::array<std::vector<SLevelName>, 4> levelNames;
    };

    QIODevice &m_file;
    std::unique_ptr<char[]> m_buffer;
    char *m_cur;
    char *m_end;

    int m_showFinalAssessment = -1;
    struct STerm
    {
        int kind;
        int form;
        QString text;
    };
    std::vector<STerm> m_terms;
    bool m_riskTextsLoaded = false;
    const CRiskModelBase *m_model = nullptr;
    std::array<SPhaseTexts, 2> m_phases;
    QString m_uncached;
};
