#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "library/LibraryCopy.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryUi.h"
#include "tests/library/LibraryTestSupport.h"

// Answers the copy engine with one answer for every existing target, and records the questions.
class CFixedAnswerCopyUi final : public ILibraryCopyUi
{
public:
    CFixedAnswerCopyUi(int answer, QList<STargetExistsQuestion> *asked)
        : m_answer(answer)
        , m_asked(asked)
    {
    }
    STargetExistsAnswer AskTargetExists(const STargetExistsQuestion &question) override;

private:
    int m_answer;
    QList<STargetExistsQuestion> *m_asked;
};

// The shared library's windows answered from a script, installed for its lifetime.
class CScriptedSharedLibraryUi final : public ISharedLibraryUi
{
public:
    CScriptedSharedLibraryUi();
    ~CScriptedSharedLibraryUi() override;

    bool AskAdminPassword(CSharedLibrary &library, const QString &reasonText, const QString &expected) override;
    std::optional<QString> AskMarkComments() override { return markComments; }
    std::unique_ptr<ILibraryCopyUi> CreateCopyUi() override;
    void ShowDownloadDone(const SSharedLibDoneCounts &counts, CLibraryCatalog &localOnly) override;

    int copyAnswer = STargetExistsAnswer::REPLACE;
    QList<STargetExistsQuestion> copyQuestions;
    std::optional<QString> markComments;
    QString passwordTyped; // empty: the password dialog is cancelled
    QStringList passwordReasons;
    std::optional<SSharedLibDoneCounts> done;
    QStringList localOnlyChecklists;

private:
    ISharedLibraryUi *m_previous;
};

// A local library (LibraryTest's) and a shared library folder beside it.
class SharedLibraryTest : public LibraryTest
{
protected:
    SharedLibraryTest();
    ~SharedLibraryTest() override;

    QString Shared() const { return m_shared.path(); }
    // Makes the shared folder a shared library (marked for update) and associates the installation.
    void CreateSharedFolder(const QString *password = nullptr);
    // A checklist or risk scoring system file in folder with the given content and modification time.
    static void WriteLibraryFile(const QString &folder,
        const QString &name,
        const QByteArray &content,
        const QDateTime &time = QDateTime(QDate(2020, 5, 1), QTime(12, 0)));
    static QByteArray RiskSystemContent(const char *description);

    CSharedLibrary *m_library = nullptr;
    CScriptedSharedLibraryUi m_ui;

private:
    QTemporaryDir m_shared;
};

// A shared folder whose "qvslib.cfg" is a named pipe: a worker opening it waits until Release, so a
// test decides when the worker goes on.
class CBlockedSharedFolder
{
public:
    CBlockedSharedFolder();
    ~CBlockedSharedFolder();

    QString Path() const { return m_dir.path(); }
    QString Config() const { return m_dir.filePath(QStringLiteral("qvslib.cfg")); }
    // Lets the worker read a valid configuration file (last update stamp 5) and go on; once.
    void Release();

private:
    struct SGate
    {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };

    QTemporaryDir m_dir;
    // Shared with the worker, which may still be leaving the gate when this folder goes.
    std::shared_ptr<SGate> m_gate = std::make_shared<SGate>();
};
