/*
 * Imports checklists and risk scoring systems from other installations into the library folder.
 * CConvertTarget::ImportLibraryFiles drives it: one dialog lists the installations found and opens
 * a file browser at the chosen one, then the picked files go to the import function. That function
 * can ask back through an adapter, which shows the conversion dialog for a checklist that may have
 * to be split in two. After the import, a warning names the files whose names an analysis file
 * cannot store.
 */
#include "library/ui/LibraryImportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "base/Codec.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/FileUtils.h"
#include "library/LibraryPaths.h"
#include "library/PreviousVersions.h"
#include "library/ui/ItemForm.h"
#include "library/ui/LibraryCopyUi.h"
#include "ui/FileNameTyping.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CHECKLIST_FILTER = 545;
constexpr unsigned IDS_SELECT_FILES = 546;
constexpr unsigned IDS_RISK_SYSTEM_FILTER = 547;
constexpr unsigned IDS_IMPORTED_NAMES_CHANGE = 64904;
constexpr int PRODUCT_ROLE = Qt::UserRole;
constexpr int MAX_CHECKLIST_NAME = 64;
constexpr int IDCANCEL = 2;

// "Text(*.x)|*.x|..." as the file dialog's filters: the texts, which name their patterns.
QStringList FileFilters(unsigned stringId)
{
    const QStringList parts = LoadResString(stringId).split(u'|');
    QStringList filters;
    // Takes the text of each pair and skips its pattern. "A(*.x)|*.x|B(*.y)|*.y|" splits into five
    // pieces, of which 0 and 2 are kept; the empty piece after the last bar has no partner and
    // ends the loop.
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2)
        filters.append(parts[k]);
    return filters;
}

// The product lines by the look of their row.
QIcon ProductLineIcon(int productLine)
{
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_ComputerIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DirHomeIcon, QStyle::SP_DriveNetIcon};
    // Maps the product line to an index in the array above: 1 gives the hard drive, 3 the network
    // drive, 5 the home folder (index 2), and other values the computer. The order of the array
    // and these numbers must change together.
    const int image = productLine == 1 ? 1 : productLine == 3 ? 3 : productLine == 5 ? 2 : 0;
    return QApplication::style()->standardIcon(icons[image]);
}

// Word wrap also serves as a mark: the conversion dialog sets the line length only of labels that
// wrap, which are the ones made here.
QLabel *Paragraph(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The conversion dialog as the import asks it.
class CDialogConvertAsk final : public IImportConvertAsk
{
public:
    CDialogConvertAsk(QString libraryFolder, QWidget *parent)
        : m_libraryFolder(std::move(libraryFolder))
        , m_parent(parent)
    {
    }
    // Opens a fresh dialog for each proposal, so choices from one checklist do not carry over to
    // the next. Cancel returns an empty optional, which differs from a choice with changed names.
    std::optional<SConvertChoice> AskConvert(const SConvertChoice &proposal) override
    {
        CConvertChecklistDlg dialog(proposal, m_libraryFolder, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.GetChoice();
    }

private:
    QString m_libraryFolder;
    QWidget *m_parent;
};

} // namespace

void CInstallListCtrl::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the message lies on top of the empty list instead of being
    // painted over.
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0)
        return;
    // An item view draws its contents on the viewport, so the painter has to be opened there and
    // not on the widget itself.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = viewport()->rect().adjusted(4, 20, -4, 0);
    painter.drawText(area,
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        u"No existing installations of related products were found."_s);
}

CLibraryImportDlg::CLibraryImportDlg(int kind, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_kind(kind)
    , m_list(new CInstallListCtrl(this))
    , m_browse(new QPushButton(u"B&rowse..."_s, this))
{
    setWindowTitle(u"Library Management - Import"_s);
    SetControlId(m_list, IDC_LIST);
    SetControlId(m_browse, IDC_BROWSE);
    m_list->setObjectName(u"Installations"_s);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({u"Product Name"_s, u"Library Location"_s});
    m_list->header()->setStretchLastSection(true);
    m_list->setTextElideMode(Qt::ElideMiddle);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        Paragraph(u"The list below contains existing installations of related products found on this system."_s, this));
    layout->addWidget(m_list, 1);
    layout->addWidget(Paragraph(u"Select an existing product installation from the list above and press the Browse "
                                "button to select dynamic checklists and/or risk scoring systems from that product's "
                                "library for import."_s,
        this));
    layout->addWidget(Paragraph(u"If no existing products were found and the list above is empty, you can still "
                                "select Browse to manually locate dynamic checklists and/or risk scoring systems from "
                                "any location."_s,
        this));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_browse, QDialogButtonBox::ActionRole);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    SetControlId(cancel, IDCANCEL);
    layout->addWidget(buttons);
    // Reaches only the labels that exist at this point, so a paragraph added to the dialog has to
    // be created above this loop.
    for (QLabel *label : findChildren<QLabel *>())
        SetLineLength(label, PARAGRAPH_CHARS + 10);

    // As the default button, Browse answers Enter, just as a double click on a row does.
    m_browse->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, &CLibraryImportDlg::OnBrowse);
    connect(cancel, &QPushButton::clicked, this, &CLibraryImportDlg::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnBrowse(); });
}

void CLibraryImportDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillList();
    m_list->header()->resizeSection(0, int(2.5 * m_list->header()->sectionSizeHint(0)));
    m_list->setMinimumWidth(CharsWidth(m_list, 70));
    m_list->setFocus();
}

// Each row keeps a bare pointer to a product owned by the scan result. The list is therefore
// cleared before the new scan, so that no row is left pointing at an entry the scan may replace.
void CLibraryImportDlg::FillList()
{
    m_list->clear();
    CPreviousVersions &versions = GetPreviousVersions(false);
    versions.Scan(-1, -1, -1);
    int position = 0;
    // The loop never changes position itself; it relies on FindInstallation to advance it and to
    // return null after the last match.
    while (const CEarlierInstallation *found = versions.FindInstallation(-1, -1, -1, position)) {
        const CEarlierProduct &product = *found->product;
        if (product.productLine == 2
            || (product.windowsInstaller
                && product.productCode.compare(QString::fromUtf16(OWN_PRODUCT_CODE), Qt::CaseInsensitive) == 0)
            || found->libraryFolder.isEmpty() || !IsDirectory(found->libraryFolder))
            continue;
        auto *row = new QTreeWidgetItem(m_list);
        row->setText(0, product.displayName);
        row->setIcon(0, ProductLineIcon(product.productLine));
        // This text is more than display: OnBrowse opens the file browser at the folder shown
        // here. For generation 0 that is the installation folder, otherwise the library folder.
        row->setText(1, product.generation == 0 ? found->installFolder : found->libraryFolder);
        row->setToolTip(1, row->text(1));
        row->setData(0, PRODUCT_ROLE, QVariant::fromValue(static_cast<const void *>(&product)));
    }
    // With the first row current, Browse starts at an installation at once. An empty list has no
    // current row, and SelectedProduct then returns null.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

const CEarlierProduct *CLibraryImportDlg::SelectedProduct() const
{
    const QTreeWidgetItem *row = m_list->currentItem();
    // Uses the current row, not the selection; OnBrowse reads its start folder from the same row,
    // so product and folder belong together.
    return row ? static_cast<const CEarlierProduct *>(row->data(0, PRODUCT_ROLE).value<const void *>()) : nullptr;
}

// Closes the dialog only when files were picked. Cancelling the browser returns to the list, where
// another installation can be tried.
void CLibraryImportDlg::OnBrowse()
{
    const CEarlierProduct *product = SelectedProduct();
    const QTreeWidgetItem *row = m_list->currentItem();
    QFileDialog browser(this, LoadResString(IDS_SELECT_FILES), row ? row->text(1) : QString());
    browser.setObjectName(u"ImportBrowser"_s);
    browser.setOption(QFileDialog::DontUseNativeDialog);
    browser.setFileMode(QFileDialog::ExistingFiles);
    browser.setAcceptMode(QFileDialog::AcceptOpen);
    // Kind 1 asks for checklists and other values for risk scoring systems.
    const QStringList filters = FileFilters(m_kind == 1 ? IDS_CHECKLIST_FILTER : IDS_RISK_SYSTEM_FILTER);
    browser.setNameFilters(filters);
    // Products of generation 0 have a dictionary file with a fixed name, so the browser starts
    // with that name filled in and the matching filter chosen.
    if (product && product->generation == 0) {
        const QString dictionary = product->productLine == 1 ? u"zvqDict.ini"_s : u"qlxDict.ini"_s;
        for (const QString &filter : filters) {
            // The parentheses are part of the match, so a filter is chosen only if its whole
            // pattern is the dictionary's name, as in "(qlxDict.ini)", and not when its text
            // merely mentions it.
            if (filter.contains(u'(' + dictionary + u')'))
                browser.selectNameFilter(filter);
        }
        browser.selectFile(dictionary);
    }
    // Completes a name typed without an extension. Kind 0 always gets rmd; for checklists, a
    // generation 0 product gives ini, while a later product, or none at all, gives qvd.
    browser.setDefaultSuffix(m_kind == 0 ? u"rmd"_s : (product && product->generation == 0 ? u"ini"_s : u"qvd"_s));
    if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty())
        return;
    // Stored before the dialog closes, since the caller fetches the files after exec returns. The
    // separate result code tells a finished browse from Cancel.
    m_files = browser.selectedFiles();
    done(BROWSED);
}

CConvertChecklistDlg::CConvertChecklistDlg(const SConvertChoice &proposal, QString libraryFolder, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_proposal(proposal)
    , m_libraryFolder(std::move(libraryFolder))
    , m_importIndustrial(
          new QCheckBox(u"Import this content to a new dynamic checklist with the following name:"_s, this))
    , m_importConsumer(
          new QCheckBox(u"Import this content to a new dynamic checklist with the following name:"_s, this))
    , m_industrialName(new QLineEdit(proposal.industrialName, this))
    , m_consumerName(new QLineEdit(proposal.consumerName, this))
{
    setWindowTitle(u"Convert Dynamic Checklist"_s);
    SetControlId(m_importIndustrial, IDC_IMPORT_INDUSTRIAL);
    SetControlId(m_importConsumer, IDC_IMPORT_CONSUMER);
    SetControlId(m_industrialName, IDC_INDUSTRIAL_NAME);
    SetControlId(m_consumerName, IDC_CONSUMER_NAME);
    // Each box's access key, unique in the dialog.
    m_importIndustrial->setText(u"&Import this content to a new dynamic checklist with the following name:"_s);
    m_importConsumer->setText(u"Import this content to a new dynamic checklist with the following &name:"_s);
    // The boxes are set before their toggled signals are connected. UpdateControlStates uses m_ok,
    // which does not exist until AddOkCancel has run, so a signal at this point would reach it too
    // early.
    m_importIndustrial->setChecked(proposal.importIndustrial);
    m_importConsumer->setChecked(proposal.importConsumer);
    for (QLineEdit *edit : {m_industrialName, m_consumerName}) {
        LimitTyping(edit, MAX_CHECKLIST_NAME);
        RefuseFileNameCharacters(edit, [](const QString &) {});
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Paragraph(
        u"One of the dynamic checklists you selected for import appears to be from a previous version of quillestra:"_s,
        this));
    auto *source = new QGridLayout;
    auto *name = new QLineEdit(proposal.sourceName, this);
    auto *description = new QLineEdit(proposal.description, this);
    SetControlId(name, IDC_SOURCE_NAME);
    SetControlId(description, IDC_SOURCE_DESCRIPTION);
    for (QLineEdit *edit : {name, description}) {
        SetReadOnlyLook(edit);
        // Shows the beginning of a text that is longer than the field.
        edit->setCursorPosition(0);
    }
    source->addWidget(new QLabel(u"Name:"_s, this), 0, 0);
    source->addWidget(name, 0, 1);
    source->addWidget(new QLabel(u"Description:"_s, this), 1, 0);
    source->addWidget(description, 1, 1);
    layout->addLayout(source);
    layout->addWidget(
        Paragraph(u"In this version, the analysis types Industrial Process, Industrial Product and Consumer "
                  "Product were simplified to Products and Processes. Dynamic checklists from a previous "
                  "version must be converted, and split into two dynamic checklists when they hold both "
                  "industrial and consumer content. Content that you do not intend to use should not be "
                  "imported."_s,
            this));
    const std::tuple<const char16_t *, QCheckBox *, QLineEdit *> groups[] = {
        {u"Industrial Process/Product", m_importIndustrial, m_industrialName},
        {u"Consumer Product", m_importConsumer, m_consumerName}};
    // Each box is connected as its group is built. The handler reads both boxes, so it does not
    // matter which one was toggled.
    for (const auto &[title, box, edit] : groups) {
        auto *group = new QGroupBox(QString::fromUtf16(title), this);
        auto *inner = new QVBoxLayout(group);
        inner->addWidget(box);
        inner->addWidget(edit);
        layout->addWidget(group);
        connect(box, &QCheckBox::toggled, this, [this] { UpdateControlStates(); });
    }
    for (QLabel *label : findChildren<QLabel *>()) {
        // Leaves the short labels such as "Name:" at their natural width.
        if (label->wordWrap())
            SetLineLength(label, PARAGRAPH_CHARS);
    }
    QDialogButtonBox *buttons = AddOkCancel(this, layout);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // The boxes were made before the fields above them: Tab follows the screen instead.
    QWidget *const order[] = {m_importIndustrial,
        m_industrialName,
        m_importConsumer,
        m_consumerName,
        m_ok,
        buttons->button(QDialogButtonBox::Cancel)};
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    // Sets the first state by hand, because the boxes were checked before any signal was
    // connected. It has to stay after the assignment of m_ok.
    UpdateControlStates();
}

void CConvertChecklistDlg::UpdateControlStates()
{
    m_industrialName->setEnabled(m_importIndustrial->isChecked());
    m_consumerName->setEnabled(m_importConsumer->isChecked());
    // At least one half must be imported for OK to work; leaving out both is done with Cancel. A
    // disabled name field keeps its text, so checking its box again brings the name back.
    m_ok->setEnabled(m_importIndustrial->isChecked() || m_importConsumer->isChecked());
}

SConvertChoice CConvertChecklistDlg::GetChoice() const
{
    // Starts from the proposal, so the values that the dialog only displays come back unchanged.
    // The names are trimmed: " Line A " is returned as "Line A".
    SConvertChoice choice = m_proposal;
    choice.importIndustrial = m_importIndustrial->isChecked();
    choice.importConsumer = m_importConsumer->isChecked();
    choice.industrialName = m_industrialName->text().trimmed();
    choice.consumerName = m_consumerName->text().trimmed();
    return choice;
}

void CConvertChecklistDlg::accept()
{
    // Tests the same trimmed names that the caller will receive, not the raw text of the fields. A
    // message number of 0 means that there is no clash.
    const SConvertClash clash = FindConvertClash(GetChoice(), m_libraryFolder);
    if (clash.message != 0) {
        PromptMessage(clash.message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        // The clash says which of the two names it concerns. That field gets the focus with its
        // text selected, so typing replaces the name, and the dialog stays open.
        QLineEdit *edit = clash.industrial ? m_industrialName : m_consumerName;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
    QDialog::accept();
}

// Returns the number that the import reports, or 0 when the user leaves the first dialog without
// picking files. The dialog object outlives its window here, as the chosen files are read from it
// twice.
int CConvertTarget::ImportLibraryFiles(int kind, QWidget *parent)
{
    CLibraryImportDlg dialog(kind, parent);
    if (dialog.exec() != CLibraryImportDlg::BROWSED)
        return 0;
    const QString library = GetLibraryFolder();
    CDialogConvertAsk ask(library, parent);
    // With null controls no progress window opens and the parent is not disabled; the object is
    // there to ask about targets that already exist.
    CLibraryCopyUi copyUi(parent, nullptr, nullptr, nullptr);
    // The leading :: is required: without it the name would find this member function instead of
    // the free function that does the import.
    const int imported = ::ImportLibraryFiles(dialog.GetChosenFiles(), library, ask, &copyUi);
    // Has to follow the import, because it looks for the files in the library folder.
    TellNamesASaveChanges(dialog.GetChosenFiles(), library);
    return imported;
}

void CConvertTarget::TellNamesASaveChanges(const QStringList &chosen, const QString &library)
{
    // A library file's system or checklist takes its name from the file's name, which may hold what an
    // analysis file cannot store: an analysis that uses it would save "?" in its name.
    QStringList names;
    for (const QString &path : chosen) {
        const QFileInfo source(path);
        // Removes only the last extension: "Plan.v2.ini" gives "Plan.v2".
        const QString name = source.completeBaseName();
        const QDir folder(library);
        // A name counts only if a library file carries it, either under the original file name or
        // as a checklist with the qvd extension. For "Plan.ini" both "Plan.ini" and "Plan.qvd" are
        // tried.
        if (!CharactersOutsideCodePage(name).isEmpty()
            && (QFileInfo::exists(folder.filePath(source.fileName()))
                || QFileInfo::exists(folder.filePath(name + u".qvd"_s))))
            names.append(name);
    }
    // The names are gathered into one message, one to a line, so importing many files does not
    // bring up a warning for each.
    if (!names.isEmpty())
        PromptMessage(
            IDS_IMPORTED_NAMES_CHANGE, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {names.join(u'\n')});
}
