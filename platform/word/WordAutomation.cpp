#include "platform/word/WordAutomation.h"

#include "platform/word/LibreOfficeWordAutomation.h"
#include "platform/word/OfficeProcess.h"

namespace {

// No word processor: nothing connects, so every call on a document fails.
class CUnavailableWordAutomation final : public IWordAutomation
{
public:
    bool Connect(QString *error) override { return Fail(error); }
    bool IsConnected() override { return false; }
    void Release() override { }
    void Quit() override { }
    bool NewFromForm(const QString &, QString *error) override { return Fail(error); }
    bool SaveActiveAs(const QString &, QString *error) override { return Fail(error); }
    bool OpenFile(const QString &, QString *error) override { return Fail(error); }
    bool SelectPrinter(const QString &, QString *error) override { return Fail(error); }
    bool Print(int, QString *error) override { return Fail(error); }
    bool CloseActive(QString *error) override { return Fail(error); }
    bool ShowForEditing(QString *error) override { return Fail(error); }

private:
    // No text of our own: the callers' messages say that the word processor is not available.
    static bool Fail(QString *error)
    {
        if (error)
            error->clear();
        return false;
    }
};

IWordAutomation *g_automation = nullptr;

} // namespace

// LibreOffice where it is installed, else nothing.
IWordAutomation &DefaultWordAutomation()
{
    static COfficeProcess process;
    static const QString soffice = FindLibreOffice();
    static CLibreOfficeWordAutomation libreOffice(soffice, process);
    static CUnavailableWordAutomation unavailable;
    if (soffice.isEmpty())
        return unavailable;
    return libreOffice;
}

IWordAutomation &GetWordAutomation()
{
    return g_automation ? *g_automation : DefaultWordAutomation();
}

IWordAutomation *InstallWordAutomation(IWordAutomation *automation)
{
    IWordAutomation *previous = g_automation;
    g_automation = automation;
    return previous;
}
