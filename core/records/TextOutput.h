#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CQVInfo;
class CRiskModelBase;
class QIODevice;

// The output of one text rendering of an analysis: bytes in the ANSI code page gathered in one buffer that
// goes to the file in large writes, so a block of text costs no temporary strings and a piece of it
// little more than a copy. It also holds what every hazard block shows and that cannot change during
// a rendering (a setting, terminology, the risk scoring system's titles and level names, dates),
// read and encoded on first use instead of once per hazard.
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
    // Bytes already in the code page.
    void Append(std::string_view bytes)
    {
        // An empty view may have no data at all, and memcpy must not be given a null pointer.
        if (bytes.empty())
            return;
        if (qsizetype(bytes.size()) > m_end - m_cur)
            return AppendLarge(bytes);
        std::memcpy(m_cur, bytes.data(), bytes.size());
        m_cur += bytes.size();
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
    void AppendLine(std::string_view label, QStringView text);
    void AppendLine(std::string_view label, std::string_view text);

    // The lookups of the hazard blocks, in the code page.
    bool ShowsFinalAssessment();
    std::string_view Terminology(int kind, int form);
    const CRiskModelBase *RiskModel();
    int RiskFactors(int phase);
    std::string_view RiskTitle(int phase, int factor);
    // The name of level index of a factor (0: the risk levels); empty when the system has none.
    std::string_view RiskLevelName(int phase, int factor, int index);
    // The date as the locale writes it short.
    std::string_view ShortDate(QDate date);

    // What the blocks of the hazards of one parent share: the lines that name the parent and its
    // ancestors below the root, and the sum of their names' bytes with the root's.
    struct SAncestry
    {
        const CQVInfo *parent = nullptr;
        std::string lines;
        int nameSum = 0;
    };
    // The ancestry last asked for; its parent is null before the first.
    SAncestry &Ancestry() { return m_ancestry; }

    static std::string Encode(QStringView text);

private:
    void Flush();
    void AppendLarge(std::string_view bytes);
    void LoadRiskTexts();

    struct SLevelName
    {
        bool known = false;
        std::string text;
    };
    struct SPhaseTexts
    {
        int factors = 0;
        std::array<std::string, 4> titles;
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
        std::string text;
    };
    std::vector<STerm> m_terms;
    bool m_riskTextsLoaded = false;
    const CRiskModelBase *m_model = nullptr;
    std::array<SPhaseTexts, 2> m_phases;
    std::string m_uncached;
    QHash<qint64, std::string> m_dates;
    SAncestry m_ancestry;
};
