/*
 * Reads an input as a clipboard block, writes what was read and reads it again, then pastes the
 * block at four depths of a small analysis. CFixedClipboard serves the block and CYesAsker answers
 * the questions, so the paste runs without a system clipboard or a user. The builders of the
 * paste's target also make the items for WritePasteSeeds, so a change to them changes the seeds as
 * well.
 */
#include "tests/fuzz/PasteFuzzEntry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <memory>
#include <optional>

#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "tests/fuzz/FuzzSupport.h"
#include "workspace/clipboard/ItemClipboard.h"
#include "workspace/clipboard/ItemClipboardBlock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives the same bytes at each read and refuses writes, so the block stays what the fuzzer
// supplied through all the pastes.
class CFixedClipboard final : public IItemClipboardStore
{
public:
    explicit CFixedClipboard(QByteArray block)
        : m_block(std::move(block))
    {
    }
    bool SetItemBlock(const QByteArray &, const QString &) override { return false; }
    std::optional<QByteArray> GetItemBlock() const override { return m_block; }

private:
    QByteArray m_block;
};

// Takes every question's first answer: replace, and a new name the paste has not seen.
class CYesAsker final : public IPasteAsker
{
public:
    int ConfirmReplace(const QString &) override { return YES_TO_ALL; }
    bool ConfirmReplaceChild(const QString &) override { return true; }
    // The counter lives as long as the asker, which FuzzPastedItem shares among its pastes, so the
    // names run Pasted 1, Pasted 2 and on without repeating.
    std::optional<QString> AskNewName(int) override { return u"Pasted %1"_s.arg(++m_names); }

private:
    int m_names = 0;
};

std::unique_ptr<CHazardInfo> Hazard(const QString &name)
{
    auto hazard = std::make_unique<CHazardInfo>(name, u"cause"_s, u"Mechanical"_s, 0);
    hazard->m_initialLevels = {2, 1, 0};
    CCSAInfo system;
    system.SetName(u"CS-01"_s);
    system.SetId(3);
    hazard->m_controlSystems.AddCopy(system, false);
    // Repeats the id given to the control system above, so that the hazard refers to one it holds;
    // change both together.
    hazard->m_assignedCSAId = 3;
    hazard->m_photos.SetId(1);
    hazard->m_photos.GetPhotoIds() << 4;
    return hazard;
}

std::unique_ptr<CUserInfo> User()
{
    auto user = std::make_unique<CUserInfo>(u"Operator"_s, 0);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
    task->AddChild(Hazard(u"Crushing"_s), false);
    task->AddChild(Hazard(u"Shearing"_s), false);
    return user;
}

// Builds a single chain of process, sub-process, user and task, with two hazards at its end.
// FuzzPastedItem and WritePasteSeeds walk down it with GetAt(0), so each level they pass needs at
// least one child.
std::unique_ptr<CProcessAnalysisInfo> Analysis()
{
    auto root = std::make_unique<CProcessAnalysisInfo>();
    root->SetName(u"Line"_s);
    CQVInfo *press = root->AddChild(std::make_unique<CSubProcessInfo>(u"Press"_s, 0), false);
    press->AddChild(User(), false);
    return root;
}

// An item that cannot be written gives an empty array, which FuzzPastedItem treats as a broken
// rule.
QByteArray BlockOf(const CQVInfo &item)
{
    const std::optional<QByteArray> block = WriteItemBlock(item);
    return block ? *block : QByteArray();
}

} // namespace

bool FuzzPastedItem(const char *data, std::size_t size)
{
    CScopedScriptedPrompt prompt;
    const QByteArray block(data, qsizetype(size));
    SPastedBlock read = ReadItemBlock(block);
    if (read.item) {
        // What was read writes a block that reads back to an item of the same size. (Not always to the
        // same bytes: attribute maps store their entries in hash order, which a reread may change.)
        const QByteArray written = BlockOf(*read.item);
        FUZZ_CHECK(!written.isEmpty());
        SPastedBlock again = ReadItemBlock(written);
        FUZZ_CHECK(again.item && BlockOf(*again.item).size() == written.size());
    }

    // The paste itself, onto each level of an analysis of its own: a paste may replace the items
    // another paste would have aimed at.
    const CFixedClipboard clipboard(block);
    CYesAsker asker;
    // Level 0 pastes onto the root, 1 onto the sub-process, 2 onto the user and 3 onto the task.
    for (int level = 0; level < 4; ++level) {
        auto analysis = Analysis();
        const QByteArray before = BlockOf(*analysis);
        CQVInfo *target = analysis.get();
        for (int down = 0; down < level; ++down)
            target = target->GetChildren().GetAt(0);
        const bool changed = PasteAnalysisItem({*target, *analysis, nullptr}, clipboard, asker).changed;
        const QByteArray after = BlockOf(*analysis);
        FUZZ_CHECK(!after.isEmpty());
        // For a refused block both must hold: the paste reports no change, and the analysis still
        // writes the same bytes. For a block that was read, either outcome is accepted.
        FUZZ_CHECK(read.item || (!changed && after == before));
    }
    return bool(read.item);
}

bool WritePasteSeeds(const QString &folder)
{
    auto product = std::make_unique<CProductAnalysisInfo>();
    product->SetName(u"Lathe"_s);
    product->AddChild(User(), false);
    auto analysis = Analysis();
    const CQVInfo *sub = analysis->GetChildren().GetAt(0);
    const CQVInfo *user = sub->GetChildren().GetAt(0);
    const CQVInfo *task = user->GetChildren().GetAt(0);
    // Apart from the product, these pointers lead into the tree that analysis owns, so it must
    // outlive the table.
    const std::pair<const char *, const CQVInfo *> items[] = {{"process_root", analysis.get()},
        {"product_root", product.get()},
        {"sub_process", sub},
        {"user", user},
        {"task", task},
        {"hazard", task->GetChildren().GetAt(0)}};
    QDir().mkpath(folder);
    for (const auto &[name, item] : items) {
        const QByteArray block = BlockOf(*item);
        // The padding is left out before halving, so that the cut falls inside the item's data and
        // not in the padding: a block of 1000 bytes with 100 of padding would be cut to its first
        // 450.
        const qsizetype length = block.size() - CLIPBOARD_PADDING;
        QFile seed(folder + u"/seed-"_s + QLatin1StringView(name));
        QFile cut(folder + u"/broken-"_s + QLatin1StringView(name) + u"_cut_short"_s);
        if (!seed.open(QIODevice::WriteOnly) || seed.write(block) != block.size() || !cut.open(QIODevice::WriteOnly)
            || cut.write(block.left(length / 2)) != length / 2)
            return false;
    }
    return true;
}
