#include "resourcesmenu/ResourceItemOpen.h"

#include <QFileInfo>

#include "core/services/Prompt.h"
#include "core/util/FileUtils.h"
#include "library/LibraryMessages.h"
#include "platform/shell/Process.h"
#include "platform/shell/ShellOpen.h"
#include "resourcesmenu/ResourcesConfig.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_NOT_FOUND = 940;
constexpr unsigned IDS_NO_WORD_VIEWER = 941;
constexpr unsigned IDS_NO_EXCEL_VIEWER = 942;
constexpr unsigned IDS_NO_PDF_VIEWER = 943;
constexpr unsigned IDS_NO_VIEWER = 944;
// The question before a target that is neither a web page, a mail address nor a document.
constexpr unsigned IDS_CONFIRM_SHELL_OPEN = 62005;

QString Extension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1).toUpper();
}

} // namespace

bool OpenResourceItem(const CResourcesConfig &config, const QString &path)
{
    const SResourcePath resolved = config.SetItem(path);
    if (resolved.full.isEmpty() || !FileExists(resolved.full)) {
        PromptMessage(IDS_NOT_FOUND, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return false;
    }
    const QString extension = Extension(resolved.fileName);
    if (extension == u"EXE"_s || IsProgramFile(resolved.full))
        return RunProcess(resolved.full, {}, false, true);
    bool declined = false;
    const bool opened = GetShellOpener().Open(resolved.full, [&declined](const QString &shown) {
        declined = PromptMessage(IDS_CONFIRM_SHELL_OPEN,
                       PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING | PromptButtons::MB_DEFBUTTON2,
                       {shown})
            != PromptButtons::IDYES;
        return !declined;
    });
    if (!opened && !declined) {
        const unsigned message = extension == u"DOC"_s ? IDS_NO_WORD_VIEWER
            : extension == u"XLS"_s                    ? IDS_NO_EXCEL_VIEWER
            : extension == u"PDF"_s                    ? IDS_NO_PDF_VIEWER
                                                       : IDS_NO_VIEWER;
        ShowLibraryMessage(message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {extension});
    }
    return opened;
}
