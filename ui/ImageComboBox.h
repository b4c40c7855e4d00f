#pragma once

#include <QComboBox>
#include <QString>

class CImageList;

// A combo box whose entries show an image of an image list before their text and may carry an
// object of the caller's. Entries up to the greyed bound sit on the button-face colour; entries with
// the first or last text sort first or last in a sorted combo.
class CImageComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CImageComboBox(QWidget *parent = nullptr);
    ~CImageComboBox() override;

    // Attaches list (deleted with the combo when owned); entries take the height of its images.
    // Returns the list attached before, which stays where it belongs.
    const CImageList *SetImageList(const CImageList *list, bool owns = true);
    const CImageList *GetImageList() const { return m_imageList; }
    // 0 left, DTE_ALIGN_RIGHT or DTE_ALIGN_CENTER.
    void SetTextAlignment(unsigned alignment);
    unsigned GetTextAlignment() const { return m_alignment; }
    // Entries are inserted in text order (first and last texts at the ends) instead of appended.
    void SetSorted(bool sorted) { m_sorted = sorted; }

    // image -1 is none: the text then starts at the left edge. Returns the new entry's index.
    int AddItem(const QString &text, int image, void *object = nullptr);
    int InsertItem(int position, const QString &text, int image);
    int GetItemImage(int index) const;
    // Null for an index outside the list.
    void *GetItemObject(int index) const;
    // 0, or -1 for an index outside the list.
    int SetItemObject(int index, void *object);

    // The height of one entry: the images' height, or the font's height + 1 without images.
    int GetItemHeight() const;

    // Entries with an index up to this one are drawn on the button-face colour; -1 for none.
    int greyedBound = -1;
    QString firstText;
    QString lastText;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class CImageComboDelegate;
    // Draws entry index into rect the way the list and the selection field show it.
    void DrawEntry(QPainter &painter, const QRect &rect, int index, bool selected) const;

    const CImageList *m_imageList = nullptr;
    bool m_ownsImageList = true;
    unsigned m_alignment = 0;
    bool m_sorted = false;
};

// The order of two entry texts in a sorted image combo: negative, zero or positive. The first text
// sorts before everything and the last text after everything; others by their code units.
int CompareImageComboTexts(const QString &a, const QString &b, const QString &firstText, const QString &lastText);
