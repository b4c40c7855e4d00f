// genanalysis: writes a generated analysis of a requested size as a .qlx file, for benchmarks and for
// trying the program on large analyses.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "bench/AnalysisGenerator.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/storage/TempFolders.h"

using namespace Qt::Literals::StringLiterals;

namespace {

int Fail(const QString &message)
{
    std::fprintf(stderr, "genanalysis: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Writes a generated analysis; the same seed gives the same analysis."_s);
    parser.addHelpOption();
    const QCommandLineOption hazardsOption(u"hazards"_s, u"Number of hazards (default 1000)."_s, u"N"_s, u"1000"_s);
    const QCommandLineOption seedOption(u"seed"_s, u"Seed of every choice (default 1)."_s, u"S"_s, u"1"_s);
    const QCommandLineOption attachmentsOption(u"attachments"_s, u"Attach a few small text files."_s);
    parser.addOptions({hazardsOption, seedOption, attachmentsOption});
    parser.addPositionalArgument(u"out.qlx"_s, u"The file to write (replaced when it exists)."_s);
    parser.process(app);

    SGeneratorOptions options;
    bool ok = false;
    options.hazards = parser.value(hazardsOption).toInt(&ok);
    if (!ok || options.hazards < 0)
        return Fail(u"--hazards takes a number of 0 or more"_s);
    options.seed = parser.value(seedOption).toUInt(&ok);
    if (!ok)
        return Fail(u"--seed takes a number from 0 to 4294967295"_s);
    options.attachments = parser.isSet(attachmentsOption);
    if (parser.positionalArguments().size() != 1)
        return Fail(u"give one output file"_s);
    const QString path = parser.positionalArguments().constFirst();

    // What runs killed part way left in the temporary folder goes first.
    RemoveAbandonedTempFolders(QDir::tempPath());
    // The generated analysis follows the program's defaults, not this user's settings, and nothing
    // asks anybody.
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CQuillestraDoc doc;
    QString error;
    if (!doc.OnNewDocument() || !GenerateAnalysis(doc, options, &error))
        return Fail(error.isEmpty() ? u"cannot start a new analysis"_s : error);
    if (!doc.DoSave(path))
        return Fail(u"cannot write %1"_s.arg(path));
    return 0;
}
