/*
 * Supplies the shared-library tests with scripted windows, a fixture and a shared folder whose
 * configuration read can be held up. The scripted windows install themselves on construction and
 * put their predecessor back on destruction, so instances have to be nested. Questions and results
 * that reach them are kept in public fields for the test to inspect.
 */
#include "tests/library/SharedLibraryTestSupport.h"

#include <QFile>

#include "library/SharedLibraryRequest.h"

using namespace Qt::Literals::StringLiterals;

STargetExistsAnswer CFixedAnswerCopyUi::AskTargetExists(const STargetExistsQuestion &question)
{
    if (m_asked)
        m_asked->append(question);
    STargetExistsAnswer answer;
    // Answer 0 means cancel, so a script with copyAnswer = 0 cancels at the first target that
    // already exists.
    answer.cancelled = m_answer == 0;
    answer.answer = m_answer;
    answer.confirmLockedOverwrite = question.confirmLockedOverwrite;
    return answer;
}

CScriptedSharedLibraryUi::CScriptedSharedLibraryUi()
    : m_previous(InstallSharedLibraryUi(this))
{
}

CScriptedSharedLibraryUi::~CScriptedSharedLibraryUi()
{
    InstallSharedLibraryUi(m_previous);
}

bool CScriptedSharedLibraryUi::AskAdminPassword(CSharedLibrary &, const QString &reasonText, const QString &expected)
{
    passwordReasons.append(reasonText);
    // An empty entry fails even if the expected password is empty too; otherwise case is ignored,
    // so "secret" matches "SECRET".
    return !passwordTyped.isEmpty() && passwordTyped.compare(expected, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<ILibraryCopyUi> CScriptedSharedLibraryUi::CreateCopyUi()
{
    return std::make_unique<CFixedAnswerCopyUi>(copyAnswer, &copyQuestions);
}

void CScriptedSharedLibraryUi::ShowDownloadDone(const SSharedLibDoneCounts &counts, CLibraryCatalog &localOnly)
{
    done = counts;
    localOnlyChecklists.clear();
    int index = -1;
    CChecklistFileEntry entry;
    while (localOnly.GetNextChecklist(index, entry))
        localOnlyChecklists.append(entry.name);
}

SharedLibraryTest::SharedLibraryTest()
{
    m_library = CreateSharedLibrary();
}

SharedLibraryTest::~SharedLibraryTest()
{
    ReleaseSharedLibrary(m_library);
    // A worker can outlive the released library object, so it is joined here, before the members
    // m_ui and m_shared are destroyed.
    JoinSharedLibWorkers();
    ResetSharedLibPasswordCache();
}

void SharedLibraryTest::CreateSharedFolder(const QString *password)
{
    m_library->SetPath(Shared(), false);
    ASSERT_TRUE(m_library->WriteConfigFile(password != nullptr, password ? *password : QString()));
    ASSERT_TRUE(m_library->WriteLastUpdate(u"Initial revision."_s));
    ASSERT_TRUE(SetSharedLibraryEnabled(true, nullptr));
}

void SharedLibraryTest::WriteLibraryFile(
    const QString &folder, const QString &name, const QByteArray &content, const QDateTime &time)
{
    QFile file(folder + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    // Written out before the time is set, since a buffered write on closing would change the
    // modification time again.
    file.flush();
    file.setFileTime(time, QFileDevice::FileModificationTime);
}

QByteArray SharedLibraryTest::RiskSystemContent(const char *description)
{
    return QByteArray("[General]\r\nSchema=3\r\nDescription=") + description
        + "\r\n[Details]\r\nFactors=1\r\n[Factor1]\r\nLevels=2\r\n[Risk]\r\nLevels=2\r\n";
}

CBlockedSharedFolder::CBlockedSharedFolder()
{
    QFile file(Config());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nDescription=quillestra Shared Library Configuration File\r\n"
               "[LastUpdate]\r\nTimeStamp=5 (x)\r\n");
    // The file itself is an ordinary one; the waiting happens in this hook. It holds its own
    // copies of the gate pointer and path, so a worker still inside it does not depend on this
    // object.
    SetSharedLibConfigReadHook([gate = m_gate, config = Config()](const QString &path) {
        if (path != config)
            return;
        std::unique_lock lock(gate->mutex);
        // The predicate is tested under the mutex, so a Release that came before the wait is not
        // missed.
        gate->opened.wait(lock, [&gate] { return gate->open; });
    });
}

CBlockedSharedFolder::~CBlockedSharedFolder()
{
    // Opened first, or a worker still at the gate would wait for ever.
    Release();
    SetSharedLibConfigReadHook(nullptr);
}

void CBlockedSharedFolder::Release()
{
    {
        std::lock_guard lock(m_gate->mutex);
        m_gate->open = true;
    }
    m_gate->opened.notify_all();
}
