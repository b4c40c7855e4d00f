/*
 * Lays out an update offer for reading and returns the user's choice as the done code. The offer
 * is read only during construction, so it need not outlive the constructor call. The window has no
 * fixed size: when it is enlarged, the notes take the extra height.
 */
#include "update/ui/UpdateAvailableDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/ReadOnlyLook.h"
#include "ui/HyperLink.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "update/ManifestRtf.h"
#include "update/ui/UpdateDialogParts.h"

using namespace Qt::Literals::StringLiterals;

QString CUpdateAvailableDlg::FormatPackageSize(quint32 bytes)
{
    // A megabyte is 1024 * 1024 bytes here: 1572864 gives "1.50 MB", while 5000 rounds down to
    // "0.00 MB". Converting to double before dividing keeps the fraction.
    return u"%1 MB"_s.arg(double(bytes) / 1048576.0, 0, 'f', 2);
}

CUpdateAvailableDlg::CUpdateAvailableDlg(const SUpdateOffer &offer, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setWindowTitle(u"Product Update Available"_s);
    auto *headline = MakeUpdateLabel(
        u"An update is available for your %1 installation."_s.arg(offer.productName), IDC_HEADLINE, this);
    auto *values = new QFormLayout;
    values->addRow(u"Available Version:"_s, MakeUpdateLabel(offer.availableVersion, IDC_AVAILABLE_VERSION, this, true));
    values->addRow(u"Installed Version:"_s, MakeUpdateLabel(offer.installedVersion, IDC_INSTALLED_VERSION, this, true));
    values->addRow(u"Download Size:"_s, MakeUpdateLabel(FormatPackageSize(offer.packageSize), IDC_SIZE, this, true));

    // If the offer carries both forms of the notes, the RTF one wins.
    auto *notes = new QPlainTextEdit(this);
    SetControlId(notes, IDC_NOTES);
    // The notes come from the downloaded manifest: shown as text, whether written plain or as RTF.
    notes->setPlainText(offer.rtfReleaseNotes.isEmpty() ? offer.releaseNotes : RtfToPlainText(offer.rtfReleaseNotes));
    SetReadOnlyLook(notes);
    // Room for at least eight lines of notes; longer ones scroll.
    notes->setMinimumSize(CharsWidth(this, PARAGRAPH_CHARS), notes->fontMetrics().lineSpacing() * 8);
    auto *notesLabel = MakeUpdateLabel(u"Summary Release Notes:"_s, IDC_NOTES_LABEL, this, true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headline);
    layout->addLayout(values);
    layout->addWidget(notesLabel);
    layout->addWidget(notes, 1);
    layout->addWidget(MakeUpdateLink(
        u"For more detailed information about this update, click here."_s, offer.infoUrl, IDC_INFO_LINK, this));
    // "Update Now" comes first and is therefore what Enter presses.
    layout->addLayout(MakeUpdateButtons(this, {{u"Update &Now..."_s, IDOK}, {u"Cancel"_s, IDCANCEL}}));
}
