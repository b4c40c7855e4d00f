// The updater programs as the process tests run them: the same runs over a scripted window side.
// QUILL_TEST_ANSWERS lists the answers to the file questions in order ("no,cancel": Skip, then Abort;
// "yes" for Yes or Retry; "hold" or "hold:<answer>" records the question, waits until the file
// QUILL_TEST_RECORD with ".go" appended exists, and then answers Skip or the answer); every message
// box takes its default button. Everything shown is appended
// to the file QUILL_TEST_RECORD, one line each. QUILL_TEST_PUBLIC_KEY is the release key. The users'
// runtime folders lie in "user" and "tmp" of QUILL_TEST_RUNTIME_PARENT when it is set. When the
// progress passes QUILL_TEST_KILL_AT (of 1000), the program is killed, as a user may kill it.

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>

#include "core/services/Prompt.h"
#include "platform/ipc/NamedMutex.h"
#include "updaters/ProgramSetup.h"
#include "updaters/UpdaterUi.h"

namespace {

class CScriptedUpdaterUi final : public IUpdaterUi
{
public:
    CScriptedUpdaterUi()
        : m_answers(qEnvironmentVariable("QUILL_TEST_ANSWERS").split(QChar(u','), Qt::SkipEmptyParts))
        , m_killAt(qEnvironmentVariableIntValue("QUILL_TEST_KILL_AT"))
    {
    }

    void ShowProgress(const QString &text, const QString &status) override
    {
        Record(QStringLiteral("progress:") + status + u'|' + text);
    }
    void SetStatus(const QString &) override { }
    void SetText(const QString &) override { }
    void SetProgressRange(int, int) override { }
    void SetProgressPos(int position) override
    {
        if (position < 0 || position > 1000)
            Record(QStringLiteral("bad position:%1").arg(position));
        if (m_killAt > 0 && position > m_killAt)
            std::raise(SIGKILL);
    }
    void BindCancel(bool *) override { }
    void CloseProgress() override { }
    void Pause(int) override { }
    int MessageBox(const QString &text, unsigned type) override
    {
        Record(QStringLiteral("message:") + text);
        return DefaultAnswer(type);
    }
    int AskFileProblem(unsigned dialogId, const QString &fileName, const QString &) override
    {
        QString answer = m_answers.isEmpty() ? QStringLiteral("cancel") : m_answers.takeFirst();
        Record(QStringLiteral("ask:%1:%2:%3").arg(dialogId).arg(fileName, answer));
        if (answer.startsWith(QStringLiteral("hold"))) {
            const QString go = qEnvironmentVariable("QUILL_TEST_RECORD") + QStringLiteral(".go");
            for (int waited = 0; !QFile::exists(go) && waited < 30000; waited += 10)
                QThread::msleep(10);
            answer = answer.section(QChar(u':'), 1);
            if (answer.isEmpty())
                return PromptButtons::IDNO;
        }
        return answer == QStringLiteral("yes") ? PromptButtons::IDYES
            : answer == QStringLiteral("no")   ? PromptButtons::IDNO
                                               : PromptButtons::IDCANCEL;
    }
    bool ShowUpdateComplete(bool restart, const QString &result) override
    {
        Record(QStringLiteral("complete:%1:%2").arg(restart).arg(result));
        return true;
    }

private:
    static void Record(const QString &line)
    {
        QFile file(qEnvironmentVariable("QUILL_TEST_RECORD"));
        if (file.open(QIODevice::Append))
            file.write(QString(line).replace(QChar(u'\n'), QChar(u' ')).toUtf8() + '\n');
    }

    QStringList m_answers;
    int m_killAt;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (const QString parent = qEnvironmentVariable("QUILL_TEST_RUNTIME_PARENT"); !parent.isEmpty())
        SetRuntimeFolderParents(parent + QStringLiteral("/user"), parent + QStringLiteral("/tmp"));
    CScriptedUpdaterUi ui;
#ifdef QUILL_TEST_PRE_UPDATER
    return RunPreUpdaterProgram(ui, QCoreApplication::arguments().mid(1));
#else
    return RunUpdaterProgram(ui, QCoreApplication::arguments().mid(1));
#endif
}
