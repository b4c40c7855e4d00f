/*
 * Builds the risk reduction methods menu from the checklist, finds the method behind a chosen
 * command, and prepares the text to insert. Build walks the categories and, inside each, its
 * methods; the two indexes start at -1 and are moved on by the checklist calls. One count runs
 * through all categories and sets both the command numbers and the cutoff.
 */
#include "assessment/MethodsMenu.h"

#include "core/services/ChecklistService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RISK_REDUCTION_LIST = 4;
// Entries whose deletion mark is clear: (flags & MARKED) == (NOT_MARKED & MARKED).
constexpr int NOT_MARKED = -3;

} // namespace

CMethodsMenu CMethodsMenu::Build(const IDynamicChecklist &checklist)
{
    CMethodsMenu menu;
    int category = -1;
    QString categoryName;
    while (menu.m_methodCount < MAX_METHODS
        && checklist.NextItemByMask(
            RISK_REDUCTION_LIST, category, categoryName, nullptr, NOT_MARKED, ChecklistFlags::MARKED, nullptr)) {
        SCategory entry{MethodsMenuLabel(category + 1, categoryName), {}};
        int method = -1;
        QString methodName;
        while (menu.m_methodCount < MAX_METHODS
            && checklist.GetNext(RISK_REDUCTION_LIST,
                method,
                categoryName,
                methodName,
                nullptr,
                NOT_MARKED,
                ChecklistFlags::MARKED,
                nullptr)) {
            // The method index restarts in each category while the count goes on: after three
            // methods in the first, commands 32804 to 32806, the second starts at 32807.
            entry.methods.push_back(
                {MethodsMenuLabel(method + 1, methodName), methodName, FIRST_METHOD + menu.m_methodCount});
            ++menu.m_methodCount;
        }
        menu.m_categories.push_back(std::move(entry));
    }
    return menu;
}

QString CMethodsMenu::GetMethodOfCommand(int command) const
{
    for (const SCategory &category : m_categories) {
        for (const SMethod &method : category.methods) {
            if (method.command == command)
                return method.name;
        }
    }
    return {};
}

QString MethodsMenuLabel(int number, const QString &name)
{
    QString escaped = name;
    // Doubled before the mnemonic is added, which must stay a single "&".
    escaped.replace(u'&', u"&&"_s);
    const QString digits = QString::number(number);
    if (digits.size() == 1)
        return u"&"_s + digits + u' ' + escaped;
    if (digits.size() == 2)
        return digits.left(1) + u'&' + digits.mid(1) + u' ' + escaped;
    return digits + u' ' + escaped;
}

QString MethodInsertion(const QString &text, int selStart, int selEnd, const QString &method)
{
    QString inserted = method;
    // At offset 0 or text.size() nothing is left on that side, so replacing the whole text gives
    // the method alone.
    if (selStart > 0)
        inserted.prepend(u", "_s);
    if (selEnd < text.size())
        inserted.append(u", "_s);
    return inserted;
}
