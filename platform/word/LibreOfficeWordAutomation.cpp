/*
 * Serves the word processor calls by keeping the path of one active file and running soffice on it
 * when a save, a print or an edit needs the program. Connect has to come first: it makes the
 * profile folder, without which every call on a document fails, and Release drops that folder
 * together with the document, the printer and the editor. NewFromForm and OpenFile only set the
 * path, SaveActiveAs and PrintToFile convert the file through ConvertActive, and Print sends it to
 * a printer.
 */
#include "platform/word/LibreOfficeWordAutomation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "platform/word/OfficeProcess.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns false in every case, so a caller can report and give up in one expression such as "done
// || Fail(...)"; an empty text still overwrites what error held before.
bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString FindLibreOffice()
{
    return QStandardPaths::findExecutable(u"soffice"_s);
}

CLibreOfficeWordAutomation::CLibreOfficeWordAutomation(QString soffice, IOfficeProcess &process)
    : m_soffice(std::move(soffice))
    , m_process(process)
{
}

CLibreOfficeWordAutomation::~CLibreOfficeWordAutomation() = default;

bool CLibreOfficeWordAutomation::Connect(QString *error)
{
    if (m_profile)
        return true;
    if (m_soffice.isEmpty())
        return Fail(error, QString());
    auto profile = std::make_unique<QTemporaryDir>(QDir::temp().filePath(u"qlxXXXXXX"_s));
    if (!profile->isValid())
        return Fail(error, profile->errorString());
    // Stored only once the folder is known to exist, because the other methods take a non-null
    // m_profile as being connected.
    m_profile = std::move(profile);
    return true;
}

bool CLibreOfficeWordAutomation::IsConnected()
{
    // An editor id of 0 means that nothing was opened for the user; the connection then lasts
    // until Release.
    if (m_profile && m_editor != 0 && !m_process.IsRunning(m_editor))
        Release();
    return m_profile != nullptr;
}

void CLibreOfficeWordAutomation::Release()
{
    m_editor = 0;
    m_profile.reset();
    m_active.clear();
    m_printer.clear();
}

QStringList CLibreOfficeWordAutomation::HeadlessArguments() const
{
    return {u"--headless"_s,
        u"--norestore"_s,
        u"-env:UserInstallation="_s + QUrl::fromLocalFile(m_profile->path()).toString()};
}

// Also guards HeadlessArguments, which dereferences m_profile unchecked: saving and printing pass
// through here before they run anything.
bool CLibreOfficeWordAutomation::HasActive(QString *error) const
{
    if (!m_profile)
        return Fail(error, QString());
    return !m_active.isEmpty() || Fail(error, u"No document is open."_s);
}

bool CLibreOfficeWordAutomation::NewFromForm(const QString &formPath, QString *error)
{
    if (!m_profile)
        return Fail(error, QString());
    if (!QFileInfo(formPath).isFile())
        return Fail(error, u"The form %1 was not found."_s.arg(formPath));
    m_active = formPath;
    return true;
}

bool CLibreOfficeWordAutomation::ConvertActive(const QString &format, const QString &path, QString *error) const
{
    // The converter names its output after the input in a folder it is given: a folder of its own,
    // from which the file is moved under the name asked for.
    const QTemporaryDir output(QDir::temp().filePath(u"qlxXXXXXX"_s));
    const QStringList arguments =
        HeadlessArguments() + QStringList{u"--convert-to"_s, format, u"--outdir"_s, output.path(), m_active};
    if (!output.isValid() || !m_process.Run(m_soffice, arguments, error))
        return false;
    // The converter ends with 0 also when it wrote nothing: only the file it wrote counts.
    const QFileInfo converted(QDir(output.path()).filePath(QFileInfo(m_active).completeBaseName() + u'.' + format));
    // Only the last suffix is replaced in the name looked for: "a.b.doc" converted to "pdf" is
    // expected as "a.b.pdf".
    if (!converted.isFile() || converted.size() == 0)
        return Fail(error, u"LibreOffice could not convert %1."_s.arg(m_active));
    // QFile::copy does not overwrite, so an existing target has to go first. That happens only
    // after a successful conversion, so a failing converter leaves the old file in place.
    QFile::remove(path);
    if (!QFile::copy(converted.filePath(), path))
        return Fail(error, u"The document could not be saved as %1."_s.arg(path));
    return true;
}

bool CLibreOfficeWordAutomation::SaveActiveAs(const QString &path, QString *error)
{
    if (!HasActive(error))
        return false;
    const QFileInfo target(path);
    // "Report.DOC" gives "doc"; a path without a suffix gives "doc" too, but the file is still
    // stored under the path as given.
    const QString format = target.suffix().isEmpty() ? u"doc"_s : target.suffix().toLower();
    if (!ConvertActive(format, path, error))
        return false;
    // From here on prints and edits work on the saved file, no longer on the form.
    m_active = path;
    return true;
}

bool CLibreOfficeWordAutomation::OpenFile(const QString &path, QString *error)
{
    if (!m_profile)
        return Fail(error, QString());
    if (!QFileInfo(path).isFile())
        return Fail(error, u"The document %1 was not found."_s.arg(path));
    m_active = path;
    return true;
}

bool CLibreOfficeWordAutomation::SelectPrinter(const QString &printerName, QString *error)
{
    if (!m_profile)
        return Fail(error, QString());
    m_printer = printerName;
    return true;
}

bool CLibreOfficeWordAutomation::Print(int copies, QString *error)
{
    if (!HasActive(error))
        return false;
    const QStringList print =
        m_printer.isEmpty() ? QStringList{u"-p"_s, m_active} : QStringList{u"--pt"_s, m_printer, m_active};
    // A failing run ends the loop with the earlier copies already sent: if the second of 3 fails,
    // one has gone out and the result is false.
    for (int copy = 0; copy < copies; ++copy) {
        if (!m_process.Run(m_soffice, HeadlessArguments() + print, error))
            return false;
    }
    return true;
}

bool CLibreOfficeWordAutomation::PrintToFile(const QString &path, QString *error)
{
    return HasActive(error) && ConvertActive(u"pdf"_s, path, error);
}

bool CLibreOfficeWordAutomation::CloseActive(QString *error)
{
    if (!HasActive(error))
        return false;
    m_active.clear();
    return true;
}

bool CLibreOfficeWordAutomation::ShowForEditing(QString *error)
{
    if (!HasActive(error))
        return false;
    // The user's own LibreOffice, with the user's profile, takes the document.
    m_editor = m_process.StartDetached(m_soffice, {m_active});
    return m_editor != 0 || Fail(error, u"LibreOffice could not be started."_s);
}
