#pragma once

#include <QString>

#include <vector>

class IDynamicChecklist;

// The risk reduction methods menu: the categories of the active checklist's methods list, each with
// its methods, as the measures pane drops them. The menu's first command opens the methods editor;
// method k (counted over the whole menu) carries command FIRST_METHOD + k. The command numbers after
// the last method belong to other commands of the page, so the menu lists at most MAX_METHODS methods.
class CMethodsMenu
{
public:
    static constexpr int EDIT_METHODS = 32803;
    static constexpr int FIRST_METHOD = 32804;
    static constexpr int MAX_METHODS = 120;

    struct SMethod
    {
        QString label;
        QString name;
        int command = 0;
    };
    struct SCategory
    {
        QString label;
        std::vector<SMethod> methods;
    };

    // The categories and methods that are not hidden in this analysis, in checklist order. Numbers
    // follow the checklist's positions, so hidden entries leave gaps in the numbering.
    static CMethodsMenu Build(const IDynamicChecklist &checklist);

    const std::vector<SCategory> &GetCategories() const { return m_categories; }
    int GetMethodCount() const { return m_methodCount; }
    // The method a command inserts; empty for any other command.
    QString GetMethodOfCommand(int command) const;

private:
    std::vector<SCategory> m_categories;
    int m_methodCount = 0;
};

// The menu label of entry number (1-based) with name: "&7 name", "1&2 name" (the mnemonic on the
// second digit), and from 100 on the plain number, which has no digit a key could choose. An "&" in the
// name stays a character.
QString MethodsMenuLabel(int number, const QString &name);

// What choosing a method puts in place of the selection [selStart, selEnd) of text: ", " before the
// method when text precedes the selection, and ", " after it when text follows.
QString MethodInsertion(const QString &text, int selStart, int selEnd, const QString &method);
