#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

// One position of a mask: a literal that is shown and skipped, or an input position that accepts one
// character of its set.
struct CMaskElement
{
    QString set; // accepted characters; empty for a literal
    QChar value; // the literal, or the character typed (null while empty)
    bool input = false;
};

// The text and selection rules of a masked edit, without any widget: a mask such as
// "[0-9][0-9]:[0-9][0-9]" gives a fixed-length text whose literals are skipped and whose input
// positions accept one character of their set each; typing overwrites. Without a mask, a separator
// mode makes a number field that accepts digits and the user's locale separators.
// The owning edit copies its selection in before each call and shows GetDisplayText and the selection
// afterwards.
class CMaskedText
{
public:
    enum class Key
    {
        Backspace,
        Delete,
        Home,
        End,
        PageUp,
        PageDown,
        Left,
        Right,
        Up,
        Down
    };

    // What a character typed without a mask does in a separator mode.
    enum class NumberChar
    {
        Pass, // reaches the edit as typed
        Discard, // is dropped
        StartWithZero // the text becomes "0" and the decimal separator, caret after them
    };

    // The separators are the user's locale's at construction.
    CMaskedText();

    // Parses mask into elements (an empty mask is no mask) and shows it empty.
    void SetMask(const QString &mask);
    bool IsMaskActive() const { return m_maskActive; }
    const QList<CMaskElement> &GetElements() const { return m_elements; }
    int GetMaskLength() const { return int(m_elements.size()); }

    // With the flag GetText returns the whole display text, literals and placeholders included.
    void SetLiteralsInText(bool literals) { m_literalsInText = literals; }
    QChar GetPlaceholder() const { return m_placeholder; }

    // With a text: clears every input position and distributes the text over them (characters that fit
    // no position are skipped). Keeps the selection, each end limited to the text's length.
    void SetText(const std::optional<QString> &text);
    // Each element's value, or the placeholder for an empty input position.
    QString GetDisplayText() const;
    // From first (0 when outside the mask) for count positions (negative or too many: to the end).
    QString GetMaskedText(int first, int count) const;
    QString GetText() const { return GetMaskedText(0, -1); }
    // Empties every input position and selects the first field.
    void ClearInput();

    // 1 number (the decimal separator), 2 number or time (also the time separator), else plain text.
    void SetSeparatorMode(int mode);
    int GetSeparatorMode() const { return m_separatorMode; }
    const QString &GetExtraCharacters() const { return m_extraCharacters; }
    const QString &GetDecimalSeparator() const { return m_decimalSeparator; }

    // The selection as the edit holds it, start <= end.
    void SetSelection(int start, int end);
    int GetSelStart() const { return m_selStart; }
    int GetSelEnd() const { return m_selEnd; }

    // Sets the selection so that the caret never rests on a literal.
    void FindEditablePos(int start, int end);
    // A click at pos: the caret goes to the nearest input position at or after it. Past the last one
    // there is nothing to type into, so the caret goes to the first empty input position instead, and
    // with every position filled the last field is selected.
    void PlaceClick(int pos);
    // Selects the run of input positions at or after pos (pos at the end of the mask: the first field).
    void SelectField(int pos);
    // Writes text into the selected input positions (an empty selection runs to the end of the mask).
    void ReplaceSel(const QString &text);

    // A character typed with the mask active; false when it wrote nothing.
    bool TypeChar(QChar c);
    // A key pressed with the mask active; false when the edit's own handling applies.
    bool KeyDown(Key key, bool shift, bool ctrl);
    // Enter with the mask active: selects the field at the caret, then the next one (after the last
    // field, the first). True when the field it selected ends the mask: the focus is to move on.
    bool Enter();

    // A character typed without a mask: text is the edit's text, wholeSelected whether all of it is
    // selected.
    NumberChar ClassifyNumberChar(QChar c, const QString &text, bool wholeSelected) const;

private:
    bool IsInput(int pos) const;
    // The nearest input position at or after pos, or -1.
    int NextInput(int pos) const;
    // The nearest input position at or before pos, or -1.
    int PreviousInput(int pos) const;
    // The first positions of all fields, in order.
    QList<int> FieldStarts() const;
    // Index in FieldStarts of the field that holds pos, or of the first one after it.
    int FieldIndexAt(int pos) const;
    void EmptyInputs(int start, int end);

    QList<CMaskElement> m_elements;
    QChar m_placeholder = u'_';
    bool m_literalsInText = false;
    bool m_maskActive = false;
    QString m_decimalSeparator;
    QString m_timeSeparator;
    int m_separatorMode = 0;
    QString m_extraCharacters;
    int m_selStart = 0;
    int m_selEnd = 0;
};
