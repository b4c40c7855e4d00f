#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// A static text that shows a link: coloured, underlined text with a hand cursor and the target as its
// tip. A click (or Space while it has the focus) either tells the owner (linkClicked, style 0x80) or
// opens the target through the help services: with the shell's checks when openWithShell is set,
// otherwise through the help opener. Nothing is ever started by the link itself.
class CHyperLink : public QLabel
{
    Q_OBJECT

public:
    // Bits of the link style.
    enum : unsigned
    {
        UNDERLINE = 0x01,
        HOVER_COLOUR = 0x02,
        SIZE_TO_TEXT = 0x04,
        FOLLOW_ON_PRESS = 0x08,
        FOCUS_ON_CLICK = 0x10,
        NO_HAND_CURSOR = 0x20,
        NO_ACTIVE_COLOUR = 0x40,
        NOTIFY_PARENT = 0x80,
        DEFAULT_STYLE = UNDERLINE | SIZE_TO_TEXT | FOCUS_ON_CLICK,
    };

    static const QColor LINK_COLOUR;
    static const QColor ACTIVE_COLOUR;
    static const QColor VISITED_COLOUR;
    static const QColor HOVER_COLOUR_VALUE;

    // An empty text shows the target; an empty target is the text.
    explicit CHyperLink(const QString &text, const QString &url = {}, QWidget *parent = nullptr);

    // Owners set it before use: open the target with the shell's checks instead of the help opener.
    bool openWithShell = false;

    // false (and nothing changes) when a bit is in both sets.
    bool ModifyLinkStyle(unsigned remove, unsigned add, bool apply = true);
    unsigned GetLinkStyle() const { return m_linkStyle; }
    void SetURL(const QString &url, bool alsoToolTip = true);
    QString GetURL() const { return m_url; }
    void SetLinkText(const QString &text);
    void SetLinkFont(const QFont &font);
    QFont GetLinkFont() const { return m_linkFont; }

    bool IsActive() const { return m_active; }
    bool IsHover() const { return m_hover; }
    bool IsVisited() const { return m_visited; }
    // The colour the text is drawn in now.
    QColor CurrentColour() const;

Q_SIGNALS:
    // Style 0x80: the link was followed; the owner acts on it.
    void linkClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FollowLink();
    void SizeToText();
    void SetHover(bool hover);
    void UpdateCursor();

    bool m_active = false;
    bool m_hover = false;
    bool m_visited = false;
    unsigned m_linkStyle = DEFAULT_STYLE;
    QString m_url;
    QFont m_linkFont;
};
