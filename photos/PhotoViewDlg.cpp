#include "photos/PhotoViewDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/PhotoSetInfo.h"
#include "core/services/StringTable.h"
#include "photos/PhotoBrowse.h"
#include "photos/PhotoCanvas.h"
#include "photos/PhotoImageCache.h"
#include "photos/PhotoStringIds.h"
#include "ui/TextDrawing.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int VIEW_CHARS = 90;

} // namespace

CPhotoViewDlg::CPhotoViewDlg(
    const CPhotoSetInfo &set, int start, CPhotoImageCache *cache, IPhotoAttachments &attachments, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_photos(set.GetPhotoIds())
    , m_ownCache(cache ? nullptr : std::make_unique<CPhotoImageCache>(attachments))
    , m_cache(cache ? cache : m_ownCache.get())
    , m_canvas(new CPhotoCanvas(this))
{
    setObjectName(u"PhotoViewDlg"_s);
    // The set's name is the analysis's text: a caption shows it as it is.
    setWindowTitle(set.GetName());
    setSizeGripEnabled(true);

    m_previous = new QPushButton(u"&<<"_s, this);
    SetControlId(m_previous, IDC_PREVIOUS);
    m_counter = new QLabel(this);
    SetControlId(m_counter, IDC_COUNTER);
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setFont(CreateBoldFontForWindow(this));
    m_next = new QPushButton(u"&>>"_s, this);
    SetControlId(m_next, IDC_NEXT);
    connect(m_previous, &QPushButton::clicked, this, [this] {
        ShowPhoto(StepPhotoIndex(m_index, int(m_photos.size()), false));
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        ShowPhoto(StepPhotoIndex(m_index, int(m_photos.size()), true));
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas, 1);
    // The counter stays centred under the picture with the buttons right beside it.
    auto *steps = new QHBoxLayout;
    steps->addStretch(1);
    steps->addWidget(m_previous);
    steps->addWidget(m_counter);
    steps->addWidget(m_next);
    steps->addStretch(1);
    layout->addLayout(steps);
    ShowPhoto(start);
    // Photos are looked at here: the window opens larger than its smallest useful size.
    resize(sizeHint().expandedTo(QSize(CharsWidth(this, VIEW_CHARS), CharsWidth(this, VIEW_CHARS) * 3 / 4)));
}

CPhotoViewDlg::~CPhotoViewDlg() = default;

void CPhotoViewDlg::ShowPhoto(int index)
{
    const int count = int(m_photos.size());
    m_index = ClampPhotoIndex(index, count);
    m_counter->setText(PhotoCounterText(m_index, count));
    m_counter->setMinimumWidth(m_counter->fontMetrics().horizontalAdvance(PhotoCounterText(count, count) + u"00"_s));
    if (count == 0) {
        m_canvas->SetPicture({}, LoadResString(IDS_PLACEHOLDER_NO_PHOTOS));
        return;
    }
    m_canvas->SetPicture(m_cache->Get(m_photos[m_index]), LoadResString(IDS_PICTURE_UNREADABLE));
}
