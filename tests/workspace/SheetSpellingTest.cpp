#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "core/document/QuillestraDoc.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/QuillestraView.h"
#include "workspace/SheetPage.h"
#include "workspace/SheetSpellCycle.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ID_SPELLING = 33211;

// A later page with texts of its own: it notes each check it is asked for and the page shown then.
class CSpellingPage final : public CSheetPage
{
public:
    CSpellingPage(int index, CQuillestraPropertySheet &sheet, QList<int> &checks)
        : CSheetPage(25846, CQuillestraPropertySheet::PageCaption(index), sheet)
        , m_index(index)
        , m_checks(checks)
    {
    }
    void OnDocumentChanged(CQuillestraDoc *) override { }
    bool HasSpellingCheck() const override { return true; }
    bool OnCommand(int id) override
    {
        if (id != ID_SPELLING)
            return false;
        Sheet().SetSpellCheckOrigin(m_index);
        CheckSpelling();
        return true;
    }
    void CheckSpelling() override
    {
        m_checks << (Sheet().currentIndex() == m_index ? m_index : -m_index);
        Sheet().OnPageSpellChecked(*this, {false, problems});
    }
    bool OnSetActive() override { return refuse ? false : CSheetPage::OnSetActive(); }

    bool problems = false;
    bool refuse = false;

private:
    int m_index;
    QList<int> &m_checks;
};

// The sheet with pages 1 to 3 of the test's own, over an analysis whose Identify Hazards page has
// nothing to check; the pages shown one after the other are noted.
class SheetSpelling : public WorkspaceTest
{
protected:
    SheetSpelling()
    {
        view = new CQuillestraView(&document, Checklist(), &window, [this](int index, CQuillestraPropertySheet &sheet) {
            pages[index] = new CSpellingPage(index, sheet, checks);
            return static_cast<CSheetPage *>(pages[index]);
        });
        window.setCentralWidget(view);
        window.show();
        QObject::connect(&Sheet(), &QTabWidget::currentChanged, [this](int index) { shown << index; });
    }
    CQuillestraPropertySheet &Sheet() { return view->GetSheet(); }
    bool Completed() { return Shown().contains(u"The spelling check is complete."_s); }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
    CSpellingPage *pages[4] = {};
    QList<int> checks, shown;
};

} // namespace

TEST_F(SheetSpelling, FromPageTwoEachPageChecksOnceShownThenTheNoticeOnTheLastPageIfItAskedElseOnTheOrigin)
{
    for (const bool problemsOnPageOne : {false, true}) {
        SCOPED_TRACE(problemsOnPageOne ? "page 1 asked about a word" : "nothing asked");
        pages[1]->problems = problemsOnPageOne;
        Sheet().setCurrentIndex(2);
        checks.clear();
        shown.clear();
        m_prompt->ClearShown();

        ASSERT_TRUE(Sheet().OnCommand(ID_SPELLING));

        ASSERT_TRUE(QTest::qWaitFor([this] { return Completed(); }, 5000));
        // Page 0 has no analysis to check and hands on at once.
        EXPECT_EQ(checks, (QList<int>{2, 3, 1}));
        const int noticePage = problemsOnPageOne ? 1 : 2;
        EXPECT_EQ(shown, problemsOnPageOne ? (QList<int>{3, 0, 1}) : (QList<int>{3, 0, 1, 2}));
        EXPECT_EQ(Sheet().currentIndex(), noticePage);
        EXPECT_EQ(Shown(), (QStringList{u"The spelling check is complete."_s}));
    }
}

TEST_F(SheetSpelling, APageThatRefusesToShowEndsTheCheckWithoutRunningIt)
{
    pages[1]->refuse = true;
    Sheet().setCurrentIndex(2);
    checks.clear();

    ASSERT_TRUE(Sheet().OnCommand(ID_SPELLING));

    // The sheet goes back to page 0, the page shown before page 1 refused; nothing posted runs after.
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown.endsWith(0) && shown.count(1) == 1; }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, (QList<int>{2, 3}));
    EXPECT_FALSE(Completed());
}
