#pragma once

#include <QRadioButton>
#include <QStringList>

#include "library/ui/ItemForm.h"
#include "tests/support/FindControl.h"

// How an item's edit dialog shows its two save choices, each as "shown|hidden enabled|disabled on|off"
// ("none" for a choice the dialog lacks).
inline QStringList SaveChoiceShown(QWidget *edit)
{
    using namespace Qt::Literals::StringLiterals;
    QStringList shown;
    for (const int id : {ItemFormIds::IDC_SAVE_IN_CHECKLIST, ItemFormIds::IDC_SAVE_IN_ANALYSIS}) {
        const auto *radio = FindControl<QRadioButton>(edit, id);
        shown << (radio ? u"%1 %2 %3"_s.arg(radio->isVisible() ? u"shown"_s : u"hidden"_s,
                      radio->isEnabled() ? u"enabled"_s : u"disabled"_s,
                      radio->isChecked() ? u"on"_s : u"off"_s)
                        : u"none"_s);
    }
    return shown;
}
