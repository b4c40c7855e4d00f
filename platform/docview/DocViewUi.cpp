#include "platform/docview/DocViewUi.h"

namespace {

class CUnavailableUi final : public IDocViewUi
{
public:
    QString LoadText(unsigned) override { return {}; }
    SaveChoice AskToSave(const QString &) override { return SaveChoice::Cancel; }
    bool PromptFileName(SFileDialogRequest &) override { return false; }
    void ReportOpenFailed(const QString &, const QString &) override { }
    void ReportSaveFailed(const QString &, const QString &) override { }
};

IDocViewUi *g_ui = nullptr;

} // namespace

IDocViewUi &GetDocViewUi()
{
    static CUnavailableUi unavailable;
    return g_ui ? *g_ui : unavailable;
}

IDocViewUi *InstallDocViewUi(IDocViewUi *ui)
{
    IDocViewUi *previous = g_ui;
    g_ui = ui;
    return previous;
}
