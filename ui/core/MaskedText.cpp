#include "ui/core/MaskedText.h"

#include <algorithm>

#include "core/services/LocaleService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The characters of a set up to its closing ']' (or the end of the mask); i is left after the ']'.
QString ParseSet(const QString &mask, qsizetype &i)
{
    QString set;
    while (i < mask.size()) {
        const QChar c = mask.at(i);
        if (c == u']') {
            ++i;
            break;
        }
        if (c == u'\\' && i + 1 < mask.size() && mask.at(i + 1) == u']') {
            set += u']';
            i += 2;
            continue;
        }
        if (i + 2 < mask.size() && mask.at(i + 1) == u'-' && mask.at(i + 2) != u']') {
            // A range adds nothing when its end sorts before its start.
            for (int r = c.unicode(); r <= mask.at(i + 2).unicode(); ++r)
                set += QChar(char16_t(r));
            i += 3;
            continue;
        }
        set += c;
        ++i;
    }
    return set;
}

} // namespace

CMaskedText::CMaskedText()
    : m_decimalSeparator(GetLocaleService().GetDecimalSeparator())
    , m_timeSeparator(GetLocaleService().GetTimeSeparator())
{
}

void CMaskedText::SetMask(const QString &mask)
{
    m_elements.clear();
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask.at(i);
        if (c == u'[') {
            ++i;
            m_elements.append({ParseSet(mask, i), QChar(), true});
        } else if (c == u'\\' && i + 1 < mask.size() && mask.at(i + 1) == u'[') {
            m_elements.append({QString(), u'[', false});
            i += 2;
        } else {
            m_elements.append({QString(), c, false});
            ++i;
        }
    }
    m_maskActive = !m_elements.isEmpty();
    SetText(std::nullopt);
}

void CMaskedText::SetText(const std::optional<QString> &text)
{
    if (!m_maskActive)
        return;
    const int start = m_selStart, end = m_selEnd;
    if (text) {
        EmptyInputs(0, GetMaskLength());
        SetSelection(0, GetMaskLength());
        ReplaceSel(*text);
    }
    SetSelection(std::min(start, GetMaskLength()), std::min(end, GetMaskLength()));
}

QString CMaskedText::GetDisplayText() const
{
    QString text;
    text.reserve(m_elements.size());
    for (const CMaskElement &element : m_elements)
        text += element.input && element.value.isNull() ? m_placeholder : element.value;
    return text;
}

QString CMaskedText::GetMaskedText(int first, int count) const
{
    const int length = GetMaskLength();
    if (first < 0 || first >= length)
        first = 0;
    const int last = count < 0 || first + count > length ? length : first + count;
    QString text;
    for (int pos = first; pos < last; ++pos) {
        const CMaskElement &element = m_elements.at(pos);
        if (m_literalsInText)
            text += element.input && element.value.isNull() ? m_placeholder : element.value;
        else if (element.input && !element.value.isNull())
            text += element.value;
    }
    return text;
}

void CMaskedText::ClearInput()
{
    EmptyInputs(0, GetMaskLength());
    SelectField(0);
}

void CMaskedText::SetSeparatorMode(int mode)
{
    m_separatorMode = mode;
    if (mode == 1)
        m_extraCharacters = m_decimalSeparator;
    else if (mode == 2)
        m_extraCharacters = m_decimalSeparator + m_timeSeparator;
    else
        m_extraCharacters.clear();
}

void CMaskedText::SetSelection(int start, int end)
{
    m_selStart = std::min(start, end);
    m_selEnd = std::max(start, end);
}

void CMaskedText::FindEditablePos(int start, int end)
{
    if (!m_maskActive) {
        SetSelection(start, end);
        return;
    }
    if (end < start && start >= 0) {
        const int before = PreviousInput(std::min(start, GetMaskLength() - 1));
        start = before >= 0 ? before : start;
    }
    if (start == end && start >= 0 && start < GetMaskLength()) {
        const int after = NextInput(start);
        start = after >= 0 ? after : GetMaskLength();
    }
    start = std::clamp(start, 0, GetMaskLength());
    SetSelection(start, std::clamp(std::max(end, start), 0, GetMaskLength()));
}

void CMaskedText::PlaceClick(int pos)
{
    const int length = GetMaskLength();
    pos = std::clamp(pos, 0, length);
    if (!m_maskActive || NextInput(pos) >= 0 || NextInput(0) < 0) {
        FindEditablePos(pos, pos);
        return;
    }
    for (int input = 0; input < length; ++input) {
        if (IsInput(input) && m_elements.at(input).value.isNull()) {
            SetSelection(input, input);
            return;
        }
    }
    SelectField(FieldStarts().last());
}

void CMaskedText::SelectField(int pos)
{
    if (pos >= GetMaskLength())
        pos = 0;
    int start = NextInput(std::max(pos, 0));
    if (start < 0) {
        SetSelection(GetMaskLength(), GetMaskLength());
        return;
    }
    int end = start;
    while (IsInput(end))
        ++end;
    SetSelection(start, end);
}

void CMaskedText::ReplaceSel(const QString &text)
{
    const int start = m_selStart;
    if (start >= GetMaskLength())
        return;
    const int end = m_selEnd == start ? GetMaskLength() : m_selEnd;
    qsizetype cursor = 0;
    for (int pos = start; pos < end && cursor < text.size(); ++pos) {
        CMaskElement &element = m_elements[pos];
        if (!element.input)
            continue;
        while (cursor < text.size() && !element.set.contains(text.at(cursor)))
            ++cursor;
        if (cursor < text.size())
            element.value = text.at(cursor++);
    }
    SelectField(start);
}

bool CMaskedText::TypeChar(QChar c)
{
    const int start = m_selStart;
    if (start >= GetMaskLength())
        return false;
    const int p = NextInput(start);
    ReplaceSel(QString(c));
    if (p >= 0 && m_elements.at(p).set.contains(c)) {
        SelectField(p + 1);
        return true;
    }
    SelectField(start);
    return false;
}

bool CMaskedText::KeyDown(Key key, bool shift, bool ctrl)
{
    const int length = GetMaskLength();
    const bool empty = m_selStart == m_selEnd;
    switch (key) {
    case Key::Backspace:
        if (empty) {
            if (m_selStart <= 0)
                return true;
            const int before = PreviousInput(std::min(m_selStart, length) - 1);
            if (before < 0)
                return true;
            EmptyInputs(before, before + 1);
            SetSelection(before, before);
        } else {
            EmptyInputs(m_selStart, m_selEnd);
            SetSelection(m_selStart, m_selStart);
        }
        return true;
    case Key::Delete:
        if (empty) {
            if (IsInput(m_selStart))
                EmptyInputs(m_selStart, m_selStart + 1);
        } else {
            EmptyInputs(m_selStart, m_selEnd);
        }
        SetSelection(m_selStart, m_selStart);
        return true;
    case Key::Home:
    case Key::End: {
        if (shift)
            return false;
        const QList<int> fields = FieldStarts();
        if (!fields.isEmpty())
            SelectField(key == Key::Home ? fields.first() : fields.last());
        return true;
    }
    case Key::PageUp:
    case Key::PageDown:
        break;
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
        if (shift)
            return false;
        if (ctrl)
            break;
        if (key == Key::Left || key == Key::Up) {
            const int pos = empty ? std::max(m_selStart - 1, 0) : m_selStart;
            const int before = PreviousInput(std::min(pos, length - 1));
            FindEditablePos(before >= 0 ? before : pos, before >= 0 ? before : pos);
        } else {
            FindEditablePos(empty ? std::min(m_selStart + 1, length) : m_selStart,
                empty ? std::min(m_selStart + 1, length) : m_selStart);
        }
        return true;
    }
    // Field steps: Page Up, Page Down and Ctrl with an arrow; they wrap around at either end.
    const QList<int> fields = FieldStarts();
    if (fields.isEmpty())
        return true;
    const int current = FieldIndexAt(m_selStart);
    const bool back = key == Key::PageUp || key == Key::Left || key == Key::Up;
    int target;
    if (back)
        target = current <= 0 ? int(fields.size()) - 1 : current - 1;
    else
        target = current + 1 >= fields.size() ? 0 : current + 1;
    SelectField(fields.at(target));
    return true;
}

bool CMaskedText::Enter()
{
    SelectField(m_selStart);
    SelectField(NextInput(m_selEnd) < 0 ? 0 : m_selEnd);
    return NextInput(m_selEnd) < 0;
}

CMaskedText::NumberChar CMaskedText::ClassifyNumberChar(QChar c, const QString &text, bool wholeSelected) const
{
    if (m_separatorMode != 1 && m_separatorMode != 2)
        return NumberChar::Pass;
    if (!m_decimalSeparator.isEmpty() && c == m_decimalSeparator.at(0)) {
        if (text.isEmpty() || wholeSelected)
            return NumberChar::StartWithZero;
        if (text.contains(c))
            return NumberChar::Discard;
        return NumberChar::Pass;
    }
    if ((c >= u'0' && c <= u'9') || c == u'\b' || m_extraCharacters.contains(c))
        return NumberChar::Pass;
    return NumberChar::Discard;
}

bool CMaskedText::IsInput(int pos) const
{
    return pos >= 0 && pos < GetMaskLength() && m_elements.at(pos).input;
}

int CMaskedText::NextInput(int pos) const
{
    for (; pos < GetMaskLength(); ++pos)
        if (IsInput(pos))
            return pos;
    return -1;
}

int CMaskedText::PreviousInput(int pos) const
{
    for (; pos >= 0; --pos)
        if (IsInput(pos))
            return pos;
    return -1;
}

QList<int> CMaskedText::FieldStarts() const
{
    QList<int> starts;
    for (int pos = 0; pos < GetMaskLength(); ++pos)
        if (IsInput(pos) && !IsInput(pos - 1))
            starts.append(pos);
    return starts;
}

int CMaskedText::FieldIndexAt(int pos) const
{
    const QList<int> starts = FieldStarts();
    int index = 0;
    // A position before the first field counts as the first field.
    while (index + 1 < starts.size() && starts.at(index + 1) <= pos)
        ++index;
    return index;
}

void CMaskedText::EmptyInputs(int start, int end)
{
    for (int pos = std::max(start, 0); pos < std::min(end, GetMaskLength()); ++pos)
        if (m_elements.at(pos).input)
            m_elements[pos].value = QChar();
}
