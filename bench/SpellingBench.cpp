#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include "platform/spelling/SpellingEngine.h"

using namespace Qt::Literals::StringLiterals;

// A text without blanks: words joined by punctuation, every third one misspelt, checked the way the
// check dialog walks a text, from one problem to the next until its end. The check must cost the
// text's length, however few blanks it has.
static void BM_SpellCheckUnspaced(benchmark::State &state)
{
    CSpellingEngine engine(QStringList{});
    engine.SetMainLexPath(QStringLiteral(QUILL_FIXTURES_DIR "/spelling"));
    engine.SetMainLexFiles(u"ssceam.tlx,ssceam2.clx"_s);
    const QString unit = u"the,quick;brwn.fox,"_s;
    QString text;
    while (text.size() < state.range(0))
        text += unit;
    text.truncate(state.range(0));

    int problems = 0;
    for (auto _ : state) {
        problems = 0;
        int cursor = 0;
        QString problem, other;
        while (engine.CheckString(text, cursor, problem, other) == SPELL_MISSPELLED) {
            ++problems;
            cursor += int(problem.size());
        }
    }
    if (problems == 0)
        state.SkipWithError("the text held no misspelt word: no dictionary was opened");
    state.counters["problems"] = problems;
}
BENCHMARK(BM_SpellCheckUnspaced)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
