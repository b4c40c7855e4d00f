#include "compare/ui/CompareViewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "base/Codec.h"
#include "compare/CompareRendering.h"
#include "compare/CompareViewerCleanup.h"
#include "compare/LineWrapping.h"
#include "compare/ui/ComparePrinting.h"
#include "compare/ui/CompareTableModel.h"
#include "tests/app/ui/XServerWindows.h"
#include "tests/compare/CompareFixture.h"
#include "tests/support/CjkPdfText.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "ui/PageProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A above B on the left, B above A on the right, and a line changed in A. Rows: B moved (0-2), a1-a4
// (3-6), a5 (7) and A5 (8), a6-a9 (9-12), B moved (13-15).
const QByteArray kLeft = "a1\na2\na3\na4\na5\na6\na7\na8\na9\nb1\nb2\nb3\n";
const QByteArray kRight = "b1\nb2\nb3\na1\na2\na3\na4\nA5\na6\na7\na8\na9\n";

class CompareViewerTest : public CompareFixture
{
protected:
    // A viewer on the two texts, its comparison ended.
    std::unique_ptr<CCompareViewer> Open(const QByteArray &left, const QByteArray &right)
    {
        auto viewer = std::make_unique<CCompareViewer>(
            Write(u"left.txt"_s, left), Write(u"right.txt"_s, right), u"Quillestra File Comparison"_s);
        viewer->show();
        viewer->Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer->IsBusy(); }, 10000));
        return viewer;
    }

    // The message of the next message box, which is closed.
    static void ExpectMessage(const QString &title, const QString &text, bool *seen)
    {
        OnNextModal<QMessageBox>([title, text, seen](QMessageBox *box) {
            EXPECT_EQ(box->windowTitle(), title);
            EXPECT_EQ(box->text(), text);
            *seen = true;
            box->accept();
        });
    }
};

TEST_F(CompareViewerTest, ShowsTheExpandedRowsUnderItsCaption)
{
    auto viewer = Open(kLeft, kRight);
    EXPECT_EQ(viewer->windowTitle(), u"Quillestra File Comparison"_s);
    EXPECT_TRUE(viewer->GetView().IsExpanded());
    EXPECT_TRUE(viewer->GetTable()->isVisible());
    EXPECT_EQ(viewer->GetTable()->property("id").toInt(), CCompareViewer::TABLE_ID);
    EXPECT_EQ(viewer->GetTable()->model()->rowCount(), 16);
    EXPECT_EQ(viewer->GetSelectedRow(), 0);
    QStringList menus;
    for (QAction *menu : viewer->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{u"&File"_s, u"&View"_s, u"&Options"_s}));
    EXPECT_TRUE(viewer->GetCommand(CCompareViewer::BOTH_FILES)->isChecked());
    EXPECT_TRUE(viewer->GetCommand(CCompareViewer::IGNORE_BLANKS)->isChecked());
}

TEST_F(CompareViewerTest, NextAndPreviousChangeThenNoMore)
{
    auto viewer = Open(kLeft, kRight);
    QAction *next = viewer->GetCommand(CCompareViewer::NEXT_CHANGE);
    QAction *previous = viewer->GetCommand(CCompareViewer::PREVIOUS_CHANGE);
    next->trigger();
    EXPECT_EQ(viewer->GetSelectedRow(), 7);
    next->trigger();
    EXPECT_EQ(viewer->GetSelectedRow(), 13);
    bool seen = false;
    ExpectMessage(u"Quillestra File Comparison"_s, u"No More Changes"_s, &seen);
    next->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(viewer->GetSelectedRow(), 13);
    previous->trigger();
    EXPECT_EQ(viewer->GetSelectedRow(), 8);
    previous->trigger();
    EXPECT_EQ(viewer->GetSelectedRow(), 2);
    seen = false;
    ExpectMessage(u"Quillestra File Comparison"_s, u"No Previous Changes"_s, &seen);
    previous->trigger();
    EXPECT_TRUE(seen);
}

// A change far down the file is shown from its first line: that line is the first visible row, and
// the rest of its block shows under it.
TEST_F(CompareViewerTest, NextAndPreviousChangeShowTheChangeFromItsFirstLine)
{
    QByteArray left, right;
    for (int i = 0; i < 300; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + '\n';
        left += line;
        right += (i >= 100 && i < 103) || (i >= 200 && i < 203) ? "edited " + line : line;
    }
    auto viewer = Open(left, right);
    viewer->resize(600, 400);
    QTableView *table = viewer->GetTable();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->viewport()->height() > 100; }));
    const int visibleRows = table->viewport()->height() / table->rowHeight(0);
    ASSERT_GE(visibleRows, 6) << "each block of three edited lines shows six rows";
    auto expectBlockInView = [&](int first) {
        EXPECT_EQ(table->rowAt(0), first);
        EXPECT_GE(table->rowAt(table->viewport()->height() - 1), first + 5);
    };
    QAction *next = viewer->GetCommand(CCompareViewer::NEXT_CHANGE);
    next->trigger();
    EXPECT_EQ(viewer->GetSelectedRow(), 100);
    expectBlockInView(100);
    next->trigger();
    const int second = viewer->GetSelectedRow();
    EXPECT_EQ(second, 203);
    expectBlockInView(second);
    viewer->GetCommand(CCompareViewer::PREVIOUS_CHANGE)->trigger();
    EXPECT_EQ(viewer->GetSelectedRow(), 105) << "the last row of the change before";
    expectBlockInView(100);
}

TEST_F(CompareViewerTest, ActivatingAMovedRowJumpsToItsOtherPlace)
{
    auto viewer = Open(kLeft, kRight);
    QTableView *table = viewer->GetTable();
    // Enter on a row activates it, as a double click does.
    table->setCurrentIndex(table->model()->index(1, 1));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(viewer->GetSelectedRow(), 14);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(viewer->GetSelectedRow(), 2);
}

TEST_F(CompareViewerTest, FiltersKeepTheLineAtTheTop)
{
    auto viewer = Open(kLeft, kRight);
    QAction *current = viewer->GetCommand(CCompareViewer::CURRENT_FILE_ONLY);
    current->trigger();
    EXPECT_TRUE(current->isChecked());
    EXPECT_FALSE(viewer->GetCommand(CCompareViewer::BOTH_FILES)->isChecked());
    const QAbstractItemModel *model = viewer->GetTable()->model();
    ASSERT_EQ(model->rowCount(), 12);
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_NE(model->index(row, 0).data().toString(), u"(2)"_s);
    viewer->GetCommand(CCompareViewer::BOTH_FILES)->trigger();
    EXPECT_EQ(model->rowCount(), 16);
    EXPECT_EQ(viewer->GetTable()->rowAt(0), 0);
}

TEST_F(CompareViewerTest, IdenticalFilesHaveNoChange)
{
    auto viewer = Open("a\nb\n", "a\nb\n");
    bool seen = false;
    ExpectMessage(u"Quillestra File Comparison"_s, u"No More Changes"_s, &seen);
    viewer->GetCommand(CCompareViewer::NEXT_CHANGE)->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(CompareViewerTest, MissingFileIsReportedFromTheWindowsThread)
{
    bool seen = false;
    const QString missing = m_dir.filePath(u"gone.txt"_s);
    ExpectMessage(QString(), u"Couldn't find "_s + missing, &seen);
    CCompareViewer viewer(Write(u"left.txt"_s, "a\n"), missing, u"Caption"_s);
    viewer.show();
    viewer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen && !viewer.IsBusy(); }, 10000));
    EXPECT_FALSE(viewer.GetTable()->isVisible());
}

// Closing deletes the two text files the viewer was given, nothing else; the close box waits while the
// comparison runs, File > Close does not.
TEST_F(CompareViewerTest, CloseDeletesItsOwnTextFilesOnly)
{
    QTemporaryDir base;
    auto files = std::make_unique<CCompareTempFiles>(base.path());
    const QString current = files->GetCurrentPath(), other = files->GetOtherPath();
    const QString analysis = Write(u"mine.qlx"_s, "not a text rendering");
    {
        QFile file(current);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLeft);
    }
    QPointer<CCompareViewer> viewer = OpenCompareViewer(current, other, u"Caption"_s, std::move(files));
    ASSERT_TRUE(viewer);
    ASSERT_EQ(GetCompareViewer(), viewer.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->IsBusy(); }, 10000));
    EXPECT_TRUE(QFile::exists(current));
    viewer->GetCommand(CCompareViewer::CLOSE)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }, 5000));
    EXPECT_FALSE(QFile::exists(current));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(analysis));
    EXPECT_EQ(GetCompareViewer(), nullptr);
}

// A second viewer replaces the first, whose files go before the new ones show.
TEST_F(CompareViewerTest, SecondViewerReplacesTheFirst)
{
    QTemporaryDir base;
    auto first = std::make_unique<CCompareTempFiles>(base.path());
    const QString firstFile = first->GetCurrentPath(), firstOther = first->GetOtherPath();
    QPointer<CCompareViewer> viewer = OpenCompareViewer(firstFile, firstOther, {}, std::move(first));
    auto second = std::make_unique<CCompareTempFiles>(base.path());
    const QString secondFile = second->GetCurrentPath(), secondOther = second->GetOtherPath();
    QPointer<CCompareViewer> replacing = OpenCompareViewer(secondFile, secondOther, {}, std::move(second));
    EXPECT_TRUE(viewer.isNull());
    EXPECT_FALSE(QFile::exists(firstFile));
    EXPECT_TRUE(QFile::exists(secondFile));
    CleanupCompareViewer();
    EXPECT_TRUE(replacing.isNull());
    EXPECT_FALSE(QFile::exists(secondFile));
}

TEST(ComparePrinting, PagesCarryTheirNumberAndCount)
{
    EXPECT_EQ(FormatPageFooter(u"Page # of $"_s, 2, 7), u"Page 2 of 7"_s);
}

// The text of a PDF as pdftotext reads it, every run of white space made one space.
QString PdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return u"pdftotext failed: "_s + QString::fromUtf8(pdftotext.readAllStandardError());
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// "line 0" to "line count-1", one a line.
QByteArray NumberedLines(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    return lines;
}

// The rows of the viewer printed into a PDF file; the number of pages.
int PrintToPdf(const CCompareViewer &viewer, const QString &path)
{
    QPdfWriter pdf(path);
    QPainter painter(&pdf);
    const auto *model = static_cast<const CCompareTableModel *>(viewer.GetTable()->model());
    return PrintCompareTable(painter, pdf, *model, u"Caption"_s, u"Page # of $"_s);
}

TEST_F(CompareViewerTest, PrintsEveryRowOnNumberedPages)
{
    const QByteArray left = NumberedLines(300);
    auto viewer = Open(left, left + "added\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"compare.pdf"_s);
    const int pages = PrintToPdf(*viewer, path);
    EXPECT_GT(pages, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), pages);
    EXPECT_TRUE(PdfText(path).contains(u"Page 2 of %1"_s.arg(pages)));
}

// A line longer than the page is wide goes on over the lines under it: its last word is printed.
TEST_F(CompareViewerTest, PrintedLongLinesWrap)
{
    QByteArray line = "(2) Cause/Failure Mode:";
    for (int i = 0; i < 12; ++i)
        line += " Reaching the hydraulic unit during troubleshooting while it moves";
    auto viewer = Open("first\n" + line + "\nlast\n", "first\n" + line + " EDITED-CAUSE\nlast\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"compare.pdf"_s);
    ASSERT_EQ(PrintToPdf(*viewer, path), 1);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(u"EDITED-CAUSE"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"last"_s));
    EXPECT_EQ(text.count(u"hydraulic"_s), 24) << "every word of both long lines";
}

// The longest lines show whole once scrolled to, whatever their letters: the widest of the font and
// letters of double width, each line below the first screen and changed at its end.
TEST_F(CompareViewerTest, LongLinesShowWholeWhenScrolledTo)
{
    const QStringList wide{QString(99, u'W'),
        QString(99, u'M'),
        QString(60, QChar(0x6F22)),
        QString(60, QChar(0xD55C)),
        QString(99, QChar(0x0416))};
    QByteArray left, right;
    for (int i = 0; i < 200; ++i)
        left += "line " + QByteArray::number(i) + '\n';
    right = left;
    for (const QString &line : wide) {
        left += (line + u" only"_s + u'\n').toUtf8();
        right += (line + u" ever"_s + u'\n').toUtf8();
    }
    auto viewer = Open(left, right);
    QTableView *table = viewer->GetTable();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    const QAbstractItemModel *model = table->model();
    int checked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 1);
        const QString text = index.data().toString();
        if (!text.endsWith(u" only"_s) && !text.endsWith(u" ever"_s))
            continue;
        table->scrollTo(index);
        QCoreApplication::processEvents();
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        ASSERT_TRUE(table->viewport()->rect().intersects(table->visualRect(index)));
        const QFontMetrics metrics(index.data(Qt::FontRole).value<QFont>());
        // The cell holds the whole text with the room the table leaves around it.
        EXPECT_GE(table->columnWidth(1), table->sizeHintForIndex(index).width()) << text.toStdString();
        EXPECT_GT(table->columnWidth(1), metrics.horizontalAdvance(text)) << text.toStdString();
        // Its end is in view when scrolled right.
        EXPECT_LE(table->visualRect(index).right(), table->viewport()->width() + 1) << text.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 2 * wide.size());
}

TEST(LineWrapping, BreaksAtSpacesAndInsideLongWords)
{
    EXPECT_EQ(WrapFixedPitch(QString(), 10, 8), QStringList{QString()});
    EXPECT_EQ(WrapFixedPitch(u"short"_s, 10, 8), QStringList{u"short"_s});
    EXPECT_EQ(WrapFixedPitch(u"one two three four"_s, 9, 8), (QStringList{u"one two "_s, u"three "_s, u"four"_s}));
    EXPECT_EQ(WrapFixedPitch(u"abcdefghijkl"_s, 5, 8), (QStringList{u"abcde"_s, u"fghij"_s, u"kl"_s}));
    EXPECT_EQ(WrapFixedPitch(u"a\tb"_s, 20, 8), QStringList{u"a       b"_s});
    // A character outside the basic plane stays whole.
    const QString wide = u"abcd"_s + QString::fromUcs4(U"\U0001F600") + u"ef"_s;
    EXPECT_EQ(WrapFixedPitch(wide, 5, 8).constFirst(), u"abcd"_s);
}

// Print to a PDF file, cancelled from the progress window half-way, leaves the file that was there,
// and the window showed the pages.
TEST_F(CompareViewerTest, CancelledPrintLeavesTheOldFile)
{
    const QByteArray left = NumberedLines(6000);
    auto viewer = Open(left, left + "added\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"compare.pdf"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const ComparePrinterChooser previous = InstallComparePrinterChooser([&path](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    QString shown;
    QTimer canceller;
    canceller.setInterval(0);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1StringView(CPageProgress::OBJECT_NAME) || !window->isVisible())
                continue;
            const QString message = FindControl<QLabel>(window, 1151)->text();
            if (message.startsWith(u"Page 1 of"_s))
                return;
            shown = message;
            canceller.stop();
            FindControl<QPushButton>(window, 1014)->click();
        }
    });
    canceller.start();
    viewer->GetCommand(CCompareViewer::PRINT)->trigger();
    InstallComparePrinterChooser(previous);
    EXPECT_TRUE(QRegularExpression(u"^Page \\d+ of \\d+$"_s).match(shown).hasMatch()) << qPrintable(shown);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"compare.pdf"_s});
}

// A comparison printed from its Print command gives the keys back to the viewer when the progress
// window goes.
TEST_F(CompareViewerTest, PrintGivesTheKeysBackToTheViewer)
{
    auto viewer = Open(NumberedLines(200), NumberedLines(201));
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer.get()));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"compare.pdf"_s);
    const ComparePrinterChooser previous = InstallComparePrinterChooser([&path](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    viewer->GetCommand(CCompareViewer::PRINT)->trigger();
    InstallComparePrinterChooser(previous);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QTest::qWaitFor([&viewer] { return QApplication::activeWindow() == viewer.get(); }, 5000))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    EXPECT_TRUE(QApplication::focusWidget() && viewer->isAncestorOf(QApplication::focusWidget()));
}

// The locale a printing process runs under, and the file it prints to, handed over by the test that
// starts it.
constexpr char PRINT_LOCALE[] = "QUILL_COMPARE_PRINT_LOCALE";
constexpr char PRINT_FILE[] = "QUILL_COMPARE_PRINT_FILE";

// A comparison of files in the script of the locale this process runs under, printed from its Print
// command to a PDF file in the system's fixed-pitch font, reads back as the lines of the files. It runs
// only when started by the test below, which reads its outcome.
TEST_F(CompareViewerTest, PrintedPdfReadsBackTheLinesUnderItsLocale)
{
    const QString locale = qEnvironmentVariable(PRINT_LOCALE);
    if (locale.isEmpty())
        GTEST_SKIP() << "a process of PrintedPdfReadsBackEveryScriptUnderItsLanguage";
    const std::vector<SScriptText> scripts = ScriptTexts();
    const auto script = std::find_if(scripts.begin(), scripts.end(), [&](const SScriptText &each) {
        return QLatin1StringView(each.locale) == locale;
    });
    ASSERT_NE(script, scripts.end());
    // The font a system of this language prints a comparison in (Noto Sans Mono CJK KR for Korean).
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(QFontInfo(font).family(), LanguageFamily(script->locale, "monospace"));
    if (!DrawsEveryLetter(script->text, font))
        GTEST_SKIP() << "no font here draws " << script->locale << " (scripts/install-deps.sh installs them)";
    QStringList texts{script->text};
    // Han letters whose glyph a radical shares (风 U+2EDB, 工 U+2F2F) too.
    const char *cjk[] = {"zh_CN", "ja_JP", "ko_KR"};
    for (qsizetype i = 0; i < 3; ++i) {
        if (locale == QLatin1StringView(cjk[i]))
            texts << CjkTexts()[i];
    }
    const QString path = qEnvironmentVariable(PRINT_FILE);
    const ComparePrinterChooser previous = InstallComparePrinterChooser([&path](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    const CScopedAnsiCodePage codePage(script->codePage);
    const QByteArray lines = EncodeAnsi(texts.join(u'\n'));
    auto viewer = Open("first\n" + lines + '\n', "first\n" + lines + " 2\n");
    viewer->GetCommand(CCompareViewer::PRINT)->trigger();
    InstallComparePrinterChooser(previous);
    const QString text = PdfTextOf(path, true).value_or(QString());
    // The lines as the files hold them, which the viewer shows.
    for (const QString &line : DecodeAnsi(lines).split(u'\n'))
        EXPECT_TRUE(ReadsBack(text, line)) << line.toStdString() << " in " << text.toStdString();
}

// A comparison printed to a PDF file under each language whose script a Windows code page holds, in the
// fixed-pitch font a system of that language gives (Tlwg Typo for Thai, Noto Sans Mono CJK KR for
// Korean), reads back as the lines of the files: Thai marks, Vietnamese combining tone marks, Arabic,
// Hebrew, Greek and Cyrillic letters, and Chinese, Japanese and Korean letters with their punctuation.
TEST_F(CompareViewerTest, PrintedPdfReadsBackEveryScriptUnderItsLanguage)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()
        || QStandardPaths::findExecutable(u"fc-match"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) or fc-match (fontconfig) is not installed";
    QTemporaryDir dir;
    QStringList leftOut;
    for (const SScriptText &script : ScriptTexts()) {
        SCOPED_TRACE(script.locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The language of the system, as the C library, Qt and fontconfig read it.
        for (const QString &name : {u"LANGUAGE"_s, u"LC_CTYPE"_s, u"LC_MESSAGES"_s, u"FC_LANG"_s})
            environment.remove(name);
        const QString locale = QString::fromLatin1(script.locale);
        environment.insert(u"LANG"_s, locale + u".UTF-8"_s);
        environment.insert(u"LC_ALL"_s, locale + u".UTF-8"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(QString::fromLatin1(PRINT_LOCALE), locale);
        environment.insert(QString::fromLatin1(PRINT_FILE), dir.filePath(locale + u".pdf"_s));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
            {u"--gtest_filter=CompareViewerTest.PrintedPdfReadsBackTheLinesUnderItsLocale"_s});
        ASSERT_TRUE(process.waitForFinished(50000));
        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
        if (output.contains(u"[  SKIPPED ] 1 test"_s))
            leftOut << locale;
        else
            EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
    }
    if (!leftOut.isEmpty())
        GTEST_SKIP() << "no font here draws the lines of " << leftOut.join(u", "_s).toStdString()
                     << " (scripts/install-deps.sh installs them)";
}

} // namespace

// Under a window manager, a comparison asked for from a window in the corner of the area opens over it
// and within the area with the frame the window manager draws, title bar and borders included.
TEST_F(CompareViewerTest, OpensWithinTheAreaWithItsFrame)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "needs an X server with a window manager";
    CXServerWindows x;
    ASSERT_TRUE(x.IsConnected());
    ASSERT_TRUE(x.HasWindowManager()) << "no window manager runs";
    const QRect area = x.WorkArea();
    QMainWindow working;
    working.setGeometry(QRect(area.bottomRight() - QPoint(320, 240), QSize(300, 200)));
    working.show();
    working.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&working));

    const QPointer<CCompareViewer> viewer =
        OpenCompareViewer(Write(u"left.txt"_s, kLeft), Write(u"right.txt"_s, kRight), u"Comparison"_s, nullptr);
    ASSERT_TRUE(viewer);
    const quint32 window = quint32(viewer->winId());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return x.FrameRect(window) != x.ClientRect(window) && area.contains(x.FrameRect(window)); }, 5000))
        << "the viewer is at " << x.FrameRect(window).x() << "," << x.FrameRect(window).y() << ", "
        << x.FrameRect(window).width() << "x" << x.FrameRect(window).height();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer->IsBusy(); }, 10000));
    delete viewer.data();
}
